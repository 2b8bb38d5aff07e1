// Packing a folder of the disk into the archive that serves it: "<folder>.dat" beside the folder, holding the
// folder's contents, checked by reading it back with the game's own reader.
#pragma once

#include <optional>
#include <string>

#include "archive/archive_reader.h"
#include "tools/pack/archive_writer.h"

// The folder's tree: regular files and folders only; links and anything else are skipped, never followed.
// Nothing (and a reason in error) when a folder or file cannot be read or the tree is deeper than 64 levels.
std::optional<PackNode> ReadFolderTree(const std::string& folder, std::string* error);

// Compares every file of root with what the reader reads for its path; false (and the first difference in
// error) when one differs or cannot be read.
bool VerifyArchive(ArchiveReaderState* state, const PackNode& root, std::string* error);

// Writes the archive of folder to archivePath (replacing it at once, never leaving half a file) and checks
// it. False, with a reason in error, on any failure.
bool PackFolder(const std::string& folder, const std::string& archivePath, const PackOptions& options,
                std::string* error);

// The archive the game looks for to serve a folder: the folder's path with "." and the extension.
std::string ArchivePathFor(const std::string& folder, const std::string& extension);

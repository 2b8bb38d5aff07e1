// Where archives are looked for and how they are keyed. The start-up sets both once, before any archive is
// opened; an archive already open keeps the key it was opened with.
#pragma once

#include <string>

#include "archive/archive_reader.h"

// The game's archive key string (five letters, an underscore, three letters). The game reads its archives
// with it and the packer writes them with it, so it never changes once data has been packed.
inline constexpr char kArchiveKeyString[] = "vorla_ost";
// The extension of the game's archives: the folder "file/graph" is served by "file/graph.dat".
inline constexpr char kGameArchiveExtension[] = "dat";
// The extension used while none is set.
inline constexpr char kDefaultArchiveExtension[] = "ARC";

// Stores the extension unchanged when it is not null, not empty and shorter than 64 characters; otherwise
// archives go back to "ARC". Gives 0.
int SetArchiveExtension(const char* extension);
// Null switches keying off (later archives use the default key); otherwise keying is on with the first 12
// characters of the string. Gives 0.
int SetArchiveKeyString(const char* keyString);

// The extension archive paths end with, as stored ("ARC" when none is set).
std::string ArchiveExtension();
// The key string later archives are opened with: false when keying is off.
bool ArchiveKeyString(std::string* out);
// Opens the archive file at path with the key string in force, as ArchiveOpenFile does: 0 or -1 (with
// refusal, when not null, receiving why).
int ArchiveOpenFileWithKeyInForce(ArchiveReaderState* state, const char* path, ArchiveRefusal* refusal = nullptr);

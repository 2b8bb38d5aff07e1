// Writing the player's files in the working folder without losing what they hold: a replacement never
// leaves a half-written file where a rename can do the work, never writes through a link at the name or
// anything planted at its temporary name, and leaves alone a file the player made read-only; a copy or a
// new file never overwrites a file.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

// Replaces the file name with bytes:
// - a name that holds anything but a regular file (a folder, a pipe, a device) is left alone, and so is a
//   file that may not be written: one without a write bit in its mode counts as read-only even for root;
// - the bytes go to temporaryName, made anew (anything but a folder that holds the name is removed first,
//   a link never followed), take the old file's mode (and, as root, its owner), are synced and are
//   renamed over name: the file is replaced whole or not at all;
// - only where the folder takes no new file but the file may be written is the file written in place:
//   from its start, cut to the new length and synced, by the rule of every file the game writes over
//   (kit::OpenToWriteOver): a link at the name, or a file with other names, is then left alone, so that
//   no way of saving ever writes through a link or into another name's file (a rename replaces the name
//   itself, never a link's target, and other names of the old file keep it).
// - beforeReplacing runs once the new bytes are ready, just before the old file gives way; false stops
//   the replace and leaves the old file as it was.
// False when nothing was replaced; the old file is then as it was, unless a write in place failed.
bool ReplaceFile(const char* name, const char* temporaryName, std::span<const uint8_t> bytes,
                 const std::function<bool()>& beforeReplacing);

// Copies the regular file name, with its mode, to a new file beside it: copyName, or where that is taken
// copyName.2, copyName.3 and so on up to copyName.999. An existing file is never overwritten. Gives the
// name of the copy, or nothing when no copy was made; errno then tells why, EEXIST when every name is taken.
std::optional<std::string> CopyToFreeName(const char* name, const std::string& copyName);

enum class NewFileResult {
    kWritten,    // the file was made and every byte reached the disk
    kNameTaken,  // something stands at the name; it was left as it was
    kFailed,     // the file could not be made, or not every byte reached the disk (nothing is left behind)
};

// Makes name anew (mode 0666 less the umask, as fopen makes a file) and writes bytes into it, synced. The
// creation is exclusive, so whatever already stands at the name (a file, a link, a pipe, a folder) is never
// opened, followed, waited on or overwritten.
NewFileResult WriteNewFile(const char* name, std::span<const uint8_t> bytes);

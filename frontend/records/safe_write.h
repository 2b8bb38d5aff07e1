// Writing the player's files in the working folder without losing what they hold: a replacement never
// leaves a half-written file where a rename can do the work, never writes through a link at the name or
// anything planted near its temporary file, and leaves alone a file the player made read-only; a file kept
// or made anew never overwrites a file.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

// Replaces the file name with bytes:
// - a name that holds anything but a regular file (a folder, a pipe, a device) is left alone, and so is a
//   file that may not be written: one without a write bit in its mode counts as read-only even for root;
// - the bytes go to a temporary file of this save's own (see TemporaryFile: temporaryName.<process>.<count>,
//   locked while it is written, so that saves that overlap never touch each other's; leftovers of saves
//   that died are removed first), take the old file's mode (and, as root, its owner), are synced and are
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

// Keeps what stands at name under a second name beside it: keptName, or where that is taken keptName.2,
// keptName.3 and so on up to keptName.999. Where the file system allows, the second name is a hard link,
// made at once whatever the file's size; elsewhere the regular file is copied with its mode, when it holds
// at most largestCopy bytes (errno EFBIG otherwise). An existing file is never overwritten. Gives the name
// kept, or nothing; errno then tells why, EEXIST when every name is taken.
std::optional<std::string> KeepUnderFreeName(const char* name, const std::string& keptName, off_t largestCopy);

enum class NewFileResult {
    kWritten,    // the file was made and every byte reached the disk
    kNameTaken,  // something stands at the name; it was left as it was
    kFailed,     // the file could not be made, or not every byte reached the disk (nothing is left behind)
};

// Makes name anew (mode 0666 less the umask, as fopen makes a file) and writes bytes into it, synced. The
// creation is exclusive, so whatever already stands at the name (a file, a link, a pipe, a folder) is never
// opened, followed, waited on or overwritten.
NewFileResult WriteNewFile(const char* name, std::span<const uint8_t> bytes);

// Why something at a path cannot be read, in words for the log: for the messages that name a file or folder
// the game could not open, so that each gives its true reason rather than a guess.
#pragma once

#include <optional>
#include <string>

namespace kit {

// Why the player running the game cannot read path as a regular file (folder false) or list and enter it
// as a folder (folder true). Nothing when nothing stands at the name, not even a link. Otherwise "a link to
// nothing", "not a regular file", "not a folder" or the system's reason in lower case ("permission denied",
// "too many levels of symbolic links"); "" when none of these holds (the path can be read after all).
std::optional<std::string> WhyUnreadable(const std::string& path, bool folder);

}  // namespace kit

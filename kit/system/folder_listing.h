// What the raw file layer and the raw folder search share: the path form they hand to the system, and
// folder listings in one fixed order, so that "first found" is the same on every machine.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

// The kit's paths separate folders with '/' or '\'; the system's with '/' alone.
std::string NativePath(std::string_view path);

// Equal when a-z and A-Z are taken as the same letter (other bytes compared exactly).
bool EqualIgnoringCase(std::string_view a, std::string_view b);

// Listing order: the byte order of the names upper-cased (a-z only), then the plain byte order.
bool ListingLess(std::string_view a, std::string_view b);

// Every name in the folder but "." and "..", in listing order; nothing when it cannot be read.
std::optional<std::vector<std::string>> ReadFolderSorted(const std::string& folder);

// The name something in the folder goes by: name itself when anything is there as written (a link is not
// followed), else the first name in listing order equal to it but for case; nothing when neither is.
std::optional<std::string> FindNameIgnoringCase(const std::string& folder, const std::string& name);

}  // namespace kit

// How many files the test process holds open, to see that reading or saving a record lets go of every file
// it opened.
#pragma once

#include <filesystem>
#include <iterator>

inline int OpenDescriptors() {
    const std::filesystem::directory_iterator entries("/proc/self/fd");
    return static_cast<int>(std::distance(begin(entries), end(entries)));
}

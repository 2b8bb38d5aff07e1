// The record tests run in a fresh working folder with the kit's log open in it, so that they can look at
// the files the game writes and at what it reports.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/system/log.h"
#include "tests/framework/work_folder.h"

// Bytes written as hexadecimal text, two digits a byte.
inline std::vector<uint8_t> FromHex(const std::string& hex) {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

class RecordsTest : public ::testing::Test {
protected:
    void SetUp() override { kit::LogOpen(); }
    void TearDown() override { kit::LogClose(); }

    // How many times the log holds a line of text so far.
    static int LogCount(const std::string& text) { return WorkFolder::CountIn("Log.txt", text); }

    // How many names in the working folder start with prefix.
    static int NamesStartingWith(const std::string& prefix) {
        int count = 0;
        for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(".")) {
            count += entry.path().filename().string().starts_with(prefix);
        }
        return count;
    }

    // The file a name leads to (0 for none), to tell a second name of a file from a copy of it.
    static ino_t InodeOf(const char* name) {
        struct stat info;
        return stat(name, &info) == 0 ? info.st_ino : 0;
    }

    static std::vector<uint8_t> Bytes(const std::string& file) {
        const std::string text = WorkFolder::Read(file);
        return std::vector<uint8_t>(text.begin(), text.end());
    }

    WorkFolder folder;
};

// A fresh, empty working folder for one test: the test runs inside it (the game reads "file/..." and
// writes "Log.txt" relative to the working folder), and it is removed afterwards.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/kit/system/temp_folder.h"

class WorkFolder {
public:
    const std::filesystem::path& Path() const { return path_; }

    // Writes a file (and its folders) relative to the working folder.
    static void Write(const std::filesystem::path& relative, const std::vector<uint8_t>& bytes) {
        if (relative.has_parent_path()) std::filesystem::create_directories(relative.parent_path());
        std::ofstream out(relative, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    static std::string Read(const std::filesystem::path& relative) {
        std::ifstream in(relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // How many times text stands in a file.
    static int CountIn(const std::filesystem::path& relative, const std::string& text) {
        const std::string content = Read(relative);
        int count = 0;
        for (size_t at = content.find(text); at != std::string::npos; at = content.find(text, at + text.size())) {
            ++count;
        }
        return count;
    }

private:
    TempFolder folder_;
    InFolder inside_{folder_.Path()};
    std::filesystem::path path_{folder_.Path()};
};

// A fresh, empty working folder for one test: the test runs inside it (the game reads "file/..." and
// writes "Log.txt" relative to the working folder), and it is removed afterwards.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

class WorkFolder {
public:
    WorkFolder() : previous_(std::filesystem::current_path()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "vorla-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        path_ = pattern;
        std::filesystem::current_path(path_);
    }
    ~WorkFolder() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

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
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

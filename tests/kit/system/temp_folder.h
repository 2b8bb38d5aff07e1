// A fresh folder under the system's temporary folder for one test, removed with everything in it when
// the test ends; and a guard that works inside a folder and goes back afterwards.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

class TempFolder {
public:
    TempFolder() {
        std::string templ = (std::filesystem::temp_directory_path() / "vorla_test_XXXXXX").string();
        path_ = mkdtemp(templ.data()) ? templ : std::string();
        EXPECT_FALSE(path_.empty());
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);  // links are removed, never followed
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

    // Writes a file (and the folders it needs) under this folder.
    void Write(const std::string& relative, const std::string& bytes) const {
        Write(relative, bytes.data(), bytes.size());
    }
    void Write(const std::string& relative, const std::vector<uint8_t>& bytes) const {
        Write(relative, reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    void MakeFolder(const std::string& relative) const {
        std::filesystem::create_directories(std::filesystem::path(path_) / relative);
    }
    void Link(const std::string& relative, const std::string& target) const {
        std::filesystem::create_symlink(target, std::filesystem::path(path_) / relative);
    }

private:
    void Write(const std::string& relative, const char* bytes, size_t size) const {
        std::filesystem::path file = std::filesystem::path(path_) / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary).write(bytes, static_cast<std::streamsize>(size));
    }

    std::string path_;
};

class InFolder {
public:
    explicit InFolder(const std::string& folder) : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~InFolder() {
        std::error_code ignored;  // never a throw from a destructor
        std::filesystem::current_path(previous_, ignored);
    }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path previous_;
};

// Runs each kit test in a fresh temporary working folder with a backend of its choice, and leaves the
// process as it found it: kit ended, no backend, hooks cleared, the plain file system, the old folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

#include "kit/kit.h"

namespace kit_test {

class KitFixture : public ::testing::Test {
protected:
    void SetUp() override {
        oldDir_ = std::filesystem::current_path();
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        workDir_ = std::filesystem::temp_directory_path() /
                   (std::string("vorla-kit-") + test->test_suite_name() + "-" + test->name() + "-" +
                    std::to_string(getpid()));
        std::filesystem::remove_all(workDir_);
        std::filesystem::create_directories(workDir_);
        std::filesystem::current_path(workDir_);
    }

    void TearDown() override {
        kit::KitEnd();
        kit::SetBackend(nullptr);
        kit::SetFlipHook({});
        kit::SetExitHook({});
        kit::SetMessageBoxAnswer(-1);
        kit::ChangeWindowMode(0);
        kit::RegisterDefaultFileSystem(nullptr);
        kit::SetFileCallTable(nullptr);
        std::filesystem::current_path(oldDir_);
        std::filesystem::remove_all(workDir_);
    }

    // Installs the backend and keeps a pointer to it for the test to steer.
    template <class B>
    B* Install(std::unique_ptr<B> backend) {
        B* raw = backend.get();
        kit::SetBackend(std::move(backend));
        return raw;
    }

    std::string LogText() const {
        std::ifstream in(workDir_ / "Log.txt", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path workDir_;

private:
    std::filesystem::path oldDir_;
};

}  // namespace kit_test

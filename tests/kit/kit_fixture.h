// Runs each kit test in a fresh temporary working folder with a backend of its choice, and leaves the
// process as it found it: kit ended, no backend, hooks cleared, the plain file system, the old folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "kit/kit.h"
#include "tests/kit/system/temp_folder.h"

namespace kit_test {

class KitFixture : public ::testing::Test {
protected:
    // The kit is ended while the test's folder is still the working folder; the folder is left and
    // removed afterwards.
    void TearDown() override {
        kit::KitEnd();
        kit::SetBackend(nullptr);
        kit::SetFlipHook({});
        kit::SetExitHook({});
        kit::SetMessageBoxAnswer(-1);
        kit::ChangeWindowMode(0);
        kit::RegisterDefaultFileSystem(nullptr);
        kit::SetFileCallTable(nullptr);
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

    TempFolder folder_;
    const std::filesystem::path workDir_{folder_.Path()};

private:
    InFolder inFolder_{folder_.Path()};
};

}  // namespace kit_test

// What the start-up and scene tests share: a fresh working folder, a trace backend in place of the
// devices, and the kit's process exit turned into an exception the test can catch.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "tests/framework/work_folder.h"
#include "tests/scenes/start/trace_backend.h"

// Thrown where the game would end the process.
struct ProcessExit {
    int code;
};

class StartTest : public ::testing::Test {
protected:
    void SetUp() override {
        kit::ChangeWindowMode(0);
        kit::SetMessageBoxAnswer(-1);
        kit::SetExitHook([](int code) { throw ProcessExit{code}; });
        UseBackend(TraceOptions{});
    }
    void TearDown() override {
        kit::KitEnd();
        kit::SetExitHook({});
        kit::SetBackend(nullptr);
    }

    void UseBackend(const TraceOptions& options) {
        kit::SetBackend(std::make_unique<TraceBackend>(&trace, options));
    }

    WorkFolder folder;
    std::vector<std::string> trace;
};

// A backend for the kit's own tests: it records what the kit asks of it and lets a test decide when the
// window fails, closes or goes to the background.
#pragma once

#include <string>
#include <vector>

#include "kit/backend/null_backend.h"

namespace kit_test {

class RecordingBackend : public kit::NullBackend {
public:
    // Settings of the window.
    bool failOpen = false;
    bool closed = false;
    bool active = true;
    // After this many pumps the window becomes active again (when inactive); -1: never.
    int activeAfterPumps = -1;
    // After this many pumps the window closes; -1: never.
    int closeAfterPumps = -1;
    uint64_t milliseconds = 0;
    int answer = kit::kAnswerNo;

    // What the kit did.
    std::vector<kit::WindowSettings> opened;
    int closeCalls = 0;
    int presents = 0;
    int pumps = 0;
    std::vector<std::string> questions;

    int AskQuestion(const std::string& text, const std::string& caption) override {
        questions.push_back(caption + "|" + text);
        return answer;
    }
    int OpenWindow(const kit::WindowSettings& settings) override {
        opened.push_back(settings);
        return failOpen ? -1 : 0;
    }
    void CloseWindow() override { ++closeCalls; }
    void Present(const uint32_t*) override { ++presents; }
    void PumpEvents() override {
        ++pumps;
        if (pumps == activeAfterPumps) active = true;
        if (pumps == closeAfterPumps) closed = true;
    }
    bool WindowClosed() const override { return closed; }
    bool WindowActive() const override { return active; }
    uint64_t Milliseconds() override { return milliseconds; }
};

}  // namespace kit_test

// A backend without devices that writes what the game asks of it into a trace (window opened and closed,
// frames shown, events handled), answers the start-up question as told, and closes its window once a
// given number of frames has been shown.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/backend/null_backend.h"

struct TraceOptions {
    int answer = kit::kAnswerNo;
    bool windowOpens = true;
    int closeAfterFrames = -1;  // -1: never
};

class TraceBackend final : public kit::NullBackend {
public:
    TraceBackend(std::vector<std::string>* trace, TraceOptions options) : trace_(trace), options_(options) {}

    int AskQuestion(const std::string& text, const std::string& caption) override {
        trace_->push_back("ask " + caption + ": " + text);
        return options_.answer;
    }
    int OpenWindow(const kit::WindowSettings& settings) override {
        trace_->push_back(std::string("open window \"") + settings.title + "\" " +
                          (settings.windowed ? "windowed" : "full screen"));
        if (!options_.windowOpens) return -1;
        closed_ = false;
        return 0;
    }
    void CloseWindow() override {
        trace_->push_back("close window");
        closed_ = true;
    }
    void Present(const uint32_t*) override {
        trace_->push_back("flip");
        ++frames_;
        if (options_.closeAfterFrames >= 0 && frames_ >= options_.closeAfterFrames) closed_ = true;
    }
    void PumpEvents() override { trace_->push_back("pump"); }
    bool WindowClosed() const override { return closed_; }

private:
    std::vector<std::string>* trace_;
    TraceOptions options_;
    int frames_ = 0;
    bool closed_ = false;
};

// The backend of a kit without any devices. It answers before any other backend is installed, so library
// code and tests never meet a missing backend, and test backends derive from it to change only what they
// need.
#pragma once

#include <cstdint>
#include <string>

#include "kit/backend/backend.h"

namespace kit {

class NullBackend : public Backend {
public:
    // No question box can be shown.
    int AskQuestion(const std::string&, const std::string&) override { return kAnswerCannotShow; }

    // The window "opens", shows nothing, has no events, never closes by itself and is always active.
    int OpenWindow(const WindowSettings&) override { return 0; }
    void CloseWindow() override {}
    void Present(const uint32_t*) override {}
    void PumpEvents() override {}
    bool WindowClosed() const override { return false; }
    bool WindowActive() const override { return true; }

    // The clock stands at 0; the date is always 2000-01-01 00:00:00.
    uint64_t Milliseconds() override { return 0; }
    DateTimeRecord LocalDateTime() override { return DateTimeRecord{2000, 1, 1, 0, 0, 0}; }

    // No key is held and no pad is connected.
    void ReadDevices(DeviceState& out) override { out = DeviceState{}; }

    // There is no audio device: the game runs silent.
    int OpenAudio(AudioSource*) override { return -1; }
    void CloseAudio() override {}
    void LockAudio() override {}
    void UnlockAudio() override {}
};

}  // namespace kit

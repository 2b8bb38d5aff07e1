// A backend whose devices, window focus and closing the test sets directly.
#pragma once

#include <memory>

#include "kit/backend/backend.h"

namespace kit::test {

class FakeDevices final : public Backend {
public:
    DeviceState devices;
    bool closed = false;
    int inactivePumps = 0;  // the window becomes active after this many event pumps
    int pumps = 0;

    int AskQuestion(const std::string&, const std::string&) override { return kAnswerNo; }
    int OpenWindow(const WindowSettings&) override { return 0; }
    void CloseWindow() override { closed = true; }
    void Present(const uint32_t*) override {}
    void PumpEvents() override { ++pumps; }
    bool WindowClosed() const override { return closed; }
    bool WindowActive() const override { return pumps >= inactivePumps; }
    uint64_t Milliseconds() override { return 0; }
    DateTimeRecord LocalDateTime() override { return DateTimeRecord{2000, 1, 1, 0, 0, 0}; }
    void ReadDevices(DeviceState& out) override { out = devices; }
    int OpenAudio(AudioSource*) override { return -1; }
    void CloseAudio() override {}
    void LockAudio() override {}
    void UnlockAudio() override {}
};

// Installs a FakeDevices backend for the life of the object and gives access to it.
class FakeDevicesScope {
public:
    FakeDevicesScope() {
        auto backend = std::make_unique<FakeDevices>();
        fake_ = backend.get();
        SetBackend(std::move(backend));
    }
    ~FakeDevicesScope() { SetBackend(nullptr); }
    FakeDevices& operator*() { return *fake_; }
    FakeDevices* operator->() { return fake_; }

private:
    FakeDevices* fake_;
};

}  // namespace kit::test

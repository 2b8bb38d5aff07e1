// A backend whose devices, window focus and closing the test sets directly.
#pragma once

#include <memory>

#include "kit/backend/null_backend.h"

namespace kit::test {

class FakeDevices final : public NullBackend {
public:
    DeviceState devices;
    bool closed = false;
    int inactivePumps = 0;  // the window becomes active after this many event pumps
    int pumps = 0;

    void CloseWindow() override { closed = true; }
    void PumpEvents() override { ++pumps; }
    bool WindowClosed() const override { return closed; }
    bool WindowActive() const override { return pumps >= inactivePumps; }
    void ReadDevices(DeviceState& out) override { out = devices; }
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

#include "kit/backend/backend.h"

namespace kit {
namespace {

// Answers for a kit that has no devices at all.
class NullBackend final : public Backend {
public:
    int AskQuestion(const std::string&, const std::string&) override { return kAnswerCannotShow; }
    int OpenWindow(const WindowSettings&) override { return 0; }
    void CloseWindow() override {}
    void Present(const uint32_t*) override {}
    void PumpEvents() override {}
    bool WindowClosed() const override { return false; }
    bool WindowActive() const override { return true; }
    uint64_t Milliseconds() override { return 0; }
    DateTimeRecord LocalDateTime() override { return DateTimeRecord{2000, 1, 1, 0, 0, 0}; }
    void ReadDevices(DeviceState& out) override { out = DeviceState{}; }
    int OpenAudio(AudioSource*) override { return -1; }
    void CloseAudio() override {}
    void LockAudio() override {}
    void UnlockAudio() override {}
};

std::unique_ptr<Backend>& Installed() {
    static std::unique_ptr<Backend> backend = std::make_unique<NullBackend>();
    return backend;
}

}  // namespace

Backend& GetBackend() { return *Installed(); }

std::unique_ptr<Backend> SetBackend(std::unique_ptr<Backend> backend) {
    if (!backend) backend = std::make_unique<NullBackend>();
    std::swap(backend, Installed());
    return backend;
}

}  // namespace kit

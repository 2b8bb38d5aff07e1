// A backend that hands everything to another one but takes the keys and the pad from an input script, frame
// by frame as the headless backend does: the real window and audio device with a scripted player.
#pragma once

#include <cstdint>
#include <memory>

#include "kit/backend/backend.h"
#include "kit/input/input_script.h"

namespace mix_meter {

class ScriptedDevices final : public kit::Backend {
public:
    ScriptedDevices(std::unique_ptr<kit::Backend> inner, kit::InputScript script)
        : inner_(std::move(inner)), script_(std::move(script)) {}

    int AskQuestion(const std::string& text, const std::string& caption) override {
        return inner_->AskQuestion(text, caption);
    }
    int OpenWindow(const kit::WindowSettings& settings) override { return inner_->OpenWindow(settings); }
    void CloseWindow() override { inner_->CloseWindow(); }
    void Present(const uint32_t* pixels) override {
        inner_->Present(pixels);
        ++frames_;
    }
    void PumpEvents() override { inner_->PumpEvents(); }
    bool WindowClosed() const override { return inner_->WindowClosed(); }
    bool WindowActive() const override { return inner_->WindowActive(); }
    uint64_t Milliseconds() override { return inner_->Milliseconds(); }
    kit::DateTimeRecord LocalDateTime() override { return inner_->LocalDateTime(); }
    void ReadDevices(kit::DeviceState& out) override {
        out = kit::DeviceState{};
        script_.StateAt(frames_, out);
    }
    int OpenAudio(kit::AudioSource* source) override { return inner_->OpenAudio(source); }
    void CloseAudio() override { inner_->CloseAudio(); }
    void LockAudio() override { inner_->LockAudio(); }
    void UnlockAudio() override { inner_->UnlockAudio(); }

private:
    std::unique_ptr<kit::Backend> inner_;
    kit::InputScript script_;
    int64_t frames_ = 0;  // frames presented
};

}  // namespace mix_meter

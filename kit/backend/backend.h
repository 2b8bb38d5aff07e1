// The device side of the kit: a window to show the back screen in, the clock, input devices, the start-up
// question and the audio device. Two implementations exist: the SDL backend (a real window and devices)
// and the headless backend (no devices at all, a fixed clock, scripted input, frames counted). Everything
// above this interface is the same in both, so the game runs identically with and without a window.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "kit/system/date_time.h"

namespace kit {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// What the game asked for before the kit started.
struct WindowSettings {
    std::string title;
    bool windowed = false;  // false: full screen (the kit's default)
};

// The state of the devices at one moment: every key by its kit key code (the classic PC scan-code numbering,
// e.g. 0x2C for Z, 0xC8 for the up arrow), and the first game pad.
struct PadState {
    static constexpr int kMaxButtons = 24;
    bool connected = false;
    int16_t stickX = 0;  // left stick, -32768..32767, right and down positive
    int16_t stickY = 0;
    bool dpadUp = false, dpadDown = false, dpadLeft = false, dpadRight = false;
    uint32_t buttons = 0;  // bit i: pad button i + 1 held (24 buttons at most)
};

struct DeviceState {
    std::array<uint8_t, 256> keys{};  // non-zero: the key with that code is held
    PadState pad;
};

// Pulled by the audio device (on its own thread for the SDL backend, inside Present for the headless one)
// to fill interleaved stereo float samples at the device rate.
class AudioSource {
public:
    virtual ~AudioSource() = default;
    virtual void Mix(float* stereoOut, int frameCount) = 0;
    // The window went to the background (true) or came back (false). A source may fade out over a few
    // milliseconds before it stands still, and fade back in; the device goes on pulling it until Still().
    // By default a source stands still at once.
    virtual void Pause(bool /*paused*/) {}
    virtual bool Still() const { return true; }
};

// Answers of the start-up question, as the game reads them.
constexpr int kAnswerCannotShow = 0;
constexpr int kAnswerCancel = 2;
constexpr int kAnswerYes = 6;
constexpr int kAnswerNo = 7;

class Backend {
public:
    virtual ~Backend() = default;

    // Yes/No/Cancel question with No as the default button; one of the kAnswer* values.
    virtual int AskQuestion(const std::string& text, const std::string& caption) = 0;

    // Window. OpenWindow gives 0 or -1; CloseWindow is safe when nothing is open.
    virtual int OpenWindow(const WindowSettings& settings) = 0;
    virtual void CloseWindow() = 0;
    // Shows a 640x480 picture of 0xAARRGGBB pixels and waits for the next frame deadline.
    virtual void Present(const uint32_t* pixels) = 0;
    // Handles pending window events. Once the window has been closed it stays closed.
    virtual void PumpEvents() = 0;
    virtual bool WindowClosed() const = 0;
    // False while the window is in the background; the kit then waits (pumping) until it is active again.
    virtual bool WindowActive() const = 0;

    // Milliseconds of a monotonic clock, and the local date and time.
    virtual uint64_t Milliseconds() = 0;
    virtual DateTimeRecord LocalDateTime() = 0;

    // The devices as they are in the current frame (one state for all reads within a frame).
    virtual void ReadDevices(DeviceState& out) = 0;

    // Audio device: the source is pulled until CloseAudio. OpenAudio gives the device's sample rate,
    // or -1 when no device could be opened (the game then runs silent).
    virtual int OpenAudio(AudioSource* source) = 0;
    virtual void CloseAudio() = 0;
    // Guards the mixer's state against the device's thread.
    virtual void LockAudio() = 0;
    virtual void UnlockAudio() = 0;
};

// The process-wide backend. Before any is installed the do-nothing NullBackend (kit/backend/null_backend.h)
// answers: no window, no devices, a clock standing at 0 and a fixed date.
Backend& GetBackend();
// Installs a backend (null puts the do-nothing backend back) and gives back the previous one.
std::unique_ptr<Backend> SetBackend(std::unique_ptr<Backend> backend);

// Holds the audio lock for a scope.
class AudioLock {
public:
    AudioLock() { GetBackend().LockAudio(); }
    ~AudioLock() { GetBackend().UnlockAudio(); }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;
};

}  // namespace kit

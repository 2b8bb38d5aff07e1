/*
 * Implements the windowed backend on SDL. OpenWindow starts the video and controller subsystems
 * and builds a window, a renderer and a streaming texture. Present paces frames to 60 per second,
 * uploads the pixels and draws them into the rectangle PlacePicture chose. PumpEvents follows
 * close, resize and focus events, while the audio device pulls the source from SDL's callback
 * thread. Losing focus asks the source to pause and waits briefly for it to fall still before
 * pausing the device; CloseWindow and CloseAudio undo their open calls and do nothing harmful when
 * nothing is open.
 */
#include "kit/backend/sdl/sdl_backend.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

#include "kit/backend/sdl/frame_pacer.h"
#include "kit/backend/sdl/game_pad.h"
#include "kit/backend/sdl/key_codes.h"
#include "kit/backend/sdl/question_box.h"
#include "kit/backend/sdl/video_driver.h"
#include "kit/backend/sdl/window_layout.h"

namespace kit {

namespace {

constexpr int kSampleRate = 44100;
// The callback buffer size asked of SDL, counted in stereo frames.
constexpr int kAudioBufferFrames = 1024;
// How long losing the focus waits at most for the sound to fade out: several buffers.
constexpr std::chrono::milliseconds kLongestFadeWait{200};

class SdlBackend final : public Backend {
public:
    // start_ is the zero point of Milliseconds.
    explicit SdlBackend(SdlOptions options) : options_(options), start_(std::chrono::steady_clock::now()) {}
    // Audio closes first, so the callback stops before the subsystems go down; SDL_Quit then shuts
    // down whatever is left.
    ~SdlBackend() override {
        CloseAudio();
        CloseWindow();
        SDL_Quit();
    }

    int AskQuestion(const std::string& text, const std::string& caption) override {
        return AskQuestionInBox(text, caption);
    }

    int OpenWindow(const WindowSettings& settings) override;
    void CloseWindow() override;
    void Present(const uint32_t* pixels) override;
    void PumpEvents() override;
    bool WindowClosed() const override { return closed_; }
    bool WindowActive() const override { return active_; }

    uint64_t Milliseconds() override {
        return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::steady_clock::now() - start_)
                                         .count());
    }
    DateTimeRecord LocalDateTime() override { return LocalDateTimeAt(std::time(nullptr)); }
    void ReadDevices(DeviceState& out) override;

    int OpenAudio(AudioSource* source) override;
    void CloseAudio() override;
    void LockAudio() override {
        if (audio_ != 0) SDL_LockAudioDevice(audio_);
    }
    void UnlockAudio() override {
        if (audio_ != 0) SDL_UnlockAudioDevice(audio_);
    }

private:
    static void FillAudio(void* self, Uint8* stream, int bytes);
    // The game stands still while the window is in the background, and so does its sound, once it has
    // faded out.
    void SetActive(bool active);
    // Places the picture in the renderer's drawing area as it is now: at opening and at each change of size.
    void PlacePicture();
    void Fail(const char* what);

    SdlOptions options_;
    std::chrono::steady_clock::time_point start_;

    bool videoStarted_ = false;
    bool padsStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Rect picture_{};  // where the back screen is drawn
    bool closed_ = false;
    bool active_ = true;
    int64_t frames_ = 0;
    FramePacer pacer_;
    GamePad pad_;

    SDL_AudioDeviceID audio_ = 0;
    AudioSource* source_ = nullptr;
};

void SdlBackend::Fail(const char* what) { std::fprintf(stderr, "vorla: %s: %s\n", what, SDL_GetError()); }

int SdlBackend::OpenWindow(const WindowSettings& settings) {
    // Closing first makes a repeated OpenWindow start from nothing; it also sets closed_, which is
    // cleared only once an open succeeds.
    CloseWindow();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Fail("cannot start the video");
        return -1;
    }
    // Set at once, so every failure path below can call CloseWindow to quit the video subsystem
    // again.
    videoStarted_ = true;
    if (!VideoDriverUsable(SDL_GetCurrentVideoDriver(), SDL_GetHint(SDL_HINT_VIDEODRIVER))) {
        std::fprintf(stderr, "vorla: cannot open the window: no display found (is DISPLAY or WAYLAND_DISPLAY set "
                             "to a running server?)\n");
        CloseWindow();
        return -1;
    }
    // A pad subsystem that fails to start only means there is no pad; the window still opens.
    padsStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;

    for (const RenderHint& hint : RenderHints()) SDL_SetHint(hint.name, hint.value);
    SDL_DisplayMode desktop{};
    // If the query fails, the mode is zeroed, so ChooseWindow is given 0 by 0.
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) desktop = SDL_DisplayMode{};
    const WindowRequest request = ChooseWindow(settings.windowed, desktop.w, desktop.h);
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, request.width,
                               request.height, request.flags);
    // Each step runs only if the one before it succeeded, so the single check below catches a
    // failure at any of them.
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_) {
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kScreenWidth,
                                     kScreenHeight);
    }
    // With blending off, the picture replaces the drawing area whatever the alpha byte of the
    // pixels holds.
    if (!texture_ || SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE) != 0 ||
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE) != 0) {
        Fail("cannot open the window");
        CloseWindow();
        return -1;
    }
    if (!settings.windowed) SDL_ShowCursor(SDL_DISABLE);
    PlacePicture();

    closed_ = false;
    // Marks the window active and, when audio is already open, resumes it.
    SetActive(true);
    frames_ = 0;
    // A fresh pacer makes the first Present after opening due at once.
    pacer_ = FramePacer{};
    if (padsStarted_) pad_.OpenFirst();
    return 0;
}

void SdlBackend::CloseWindow() {
    pad_.Close();
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    // The flags make each quit match a start, so CloseWindow is harmless when nothing is open.
    if (padsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    padsStarted_ = false;
    videoStarted_ = false;
    closed_ = true;
}

void SdlBackend::Present(const uint32_t* pixels) {
    // Without a texture nothing is drawn, paced or counted.
    if (!texture_) return;
    // Sleeps before drawing, so frames go out at the pacer's deadlines; a deadline already past
    // returns at once.
    std::this_thread::sleep_until(pacer_.NextDeadline(FramePacer::Clock::now()));
    SDL_UpdateTexture(texture_, nullptr, pixels, kScreenWidth * static_cast<int>(sizeof(uint32_t)));
    SDL_RenderClear(renderer_);  // the bars
    SDL_RenderCopy(renderer_, texture_, nullptr, &picture_);
    SDL_RenderPresent(renderer_);
    ++frames_;
    // The same close-after-count rule as the headless backend, taken from SdlOptions.
    if (options_.closeAfterFrames >= 0 && frames_ >= options_.closeAfterFrames) closed_ = true;
}

void SdlBackend::PlacePicture() {
    int outputWidth = 0, outputHeight = 0;
    // If the size query fails, PictureRect is given 0 by 0.
    if (SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight) != 0) outputWidth = outputHeight = 0;
    picture_ = PictureRect(outputWidth, outputHeight);
}

void SdlBackend::SetActive(bool active) {
    active_ = active;
    // With no audio device only the flag changes.
    if (audio_ == 0) return;
    LockAudio();
    // The source's state is shared with the callback thread, so it is changed under the device
    // lock.
    source_->Pause(!active);
    UnlockAudio();
    if (active) {
        SDL_PauseAudioDevice(audio_, 0);
        return;
    }
    // The device plays the source's fade out (a buffer or two) before it stops, so the sound ends without
    // a click.
    const auto giveUp = std::chrono::steady_clock::now() + kLongestFadeWait;
    // The wait ends when the source reports still, after 200 ms, or as soon as the device is not
    // playing; the lock is held only for each check, so the callback can keep mixing between
    // checks.
    while (SDL_GetAudioDeviceStatus(audio_) == SDL_AUDIO_PLAYING) {
        LockAudio();
        const bool still = source_->Still();
        UnlockAudio();
        if (still || std::chrono::steady_clock::now() >= giveUp) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    SDL_PauseAudioDevice(audio_, 1);
}

void SdlBackend::PumpEvents() {
    // There is nothing to poll before the video subsystem has started.
    if (!videoStarted_) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            closed_ = true;
        } else if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE: closed_ = true; break;
                // The renderer has taken the new size by now (it watches the same event).
                case SDL_WINDOWEVENT_SIZE_CHANGED: PlacePicture(); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: SetActive(true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: SetActive(false); break;
                default: break;
            }
        } else {
            // All other events go to the pad, which acts only on joystick added and removed
            // events.
            pad_.HandleEvent(event);
        }
    }
}

void SdlBackend::ReadDevices(DeviceState& out) {
    // Clearing first means that with no window nothing reads as held.
    out = DeviceState{};
    if (!window_) return;
    int count = 0;
    const Uint8* held = SDL_GetKeyboardState(&count);
    for (int scancode = 0; scancode < count; ++scancode) {
        if (!held[scancode]) continue;
        // Scan codes that have no kit code (0) are dropped.
        if (const int code = KitKeyCode(static_cast<SDL_Scancode>(scancode))) out.keys[code] = 1;
    }
    pad_.Read(out.pad);
}

int SdlBackend::OpenAudio(AudioSource* source) {
    CloseAudio();
    // A null source opens nothing and returns -1, just as a failed device would.
    if (!source || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return -1;
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = kAudioBufferFrames;
    wanted.callback = &SdlBackend::FillAudio;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // source_ is set before the device opens, since the callback reaches it through this.
    source_ = source;
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);  // SDL converts to the device's format
    if (audio_ == 0) {
        source_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return -1;
    }
    source_->Pause(!active_);  // the device has not started: no lock needed
    SDL_PauseAudioDevice(audio_, active_ ? 0 : 1);
    return obtained.freq;
}

void SdlBackend::CloseAudio() {
    if (audio_ == 0) return;
    // Closing the device stops the callback, after which source_ can be dropped.
    SDL_CloseAudioDevice(audio_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audio_ = 0;
    source_ = nullptr;
}

void SdlBackend::FillAudio(void* self, Uint8* stream, int bytes) {
    // Each stereo float frame is 8 bytes; e.g. an 8192-byte buffer asks the source for 1024
    // frames.
    constexpr int kBytesPerFrame = 2 * static_cast<int>(sizeof(float));
    static_cast<SdlBackend*>(self)->source_->Mix(reinterpret_cast<float*>(stream), bytes / kBytesPerFrame);
}

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend(SdlOptions options) { return std::make_unique<SdlBackend>(options); }

}  // namespace kit

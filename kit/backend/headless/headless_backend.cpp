/*
 * Implements the device-free backend, where every value the game can observe follows from the
 * count of presented frames, and only Present advances that count. The clock and the date are
 * computed from the count. Device state is fetched from the provider once per frame and cached.
 * Each Present pulls one frame's audio from the source into a scratch buffer.
 */
#include "kit/backend/headless/headless_backend.h"

#include <chrono>
#include <utility>
#include <vector>

namespace kit {

namespace {

// The start date moved on by whole seconds, on the calendar alone (no time zone, no leap seconds).
DateTimeRecord AddSeconds(const DateTimeRecord& start, int64_t seconds) {
    using namespace std::chrono;
    // Converts the start to seconds on the calendar, adds the offset, then splits the result back
    // into fields; e.g. 2000-01-01 00:00:00 plus 90061 s gives 2000-01-02 01:01:01.
    const sys_days day = year_month_day{year{start.year}, month{static_cast<unsigned>(start.month)},
                                        std::chrono::day{static_cast<unsigned>(start.day)}};
    const sys_seconds moment = day + hours{start.hour} + minutes{start.minute} + std::chrono::seconds{start.second} +
                               std::chrono::seconds{seconds};
    // Flooring, rather than truncating, keeps the day correct for moments before the epoch, where
    // the time of day would otherwise come out negative.
    const sys_days newDay = floor<days>(moment);
    const year_month_day date{newDay};
    const hh_mm_ss<std::chrono::seconds> time{moment - newDay};
    return DateTimeRecord{static_cast<int32_t>(int{date.year()}), static_cast<int32_t>(unsigned{date.month()}),
                          static_cast<int32_t>(unsigned{date.day()}), static_cast<int32_t>(time.hours().count()),
                          static_cast<int32_t>(time.minutes().count()), static_cast<int32_t>(time.seconds().count())};
}

class HeadlessBackend final : public Backend {
public:
    explicit HeadlessBackend(HeadlessOptions options)
        : options_(std::move(options)), audioBuffer_(2 * kHeadlessSamplesPerFrame) {}

    int AskQuestion(const std::string&, const std::string&) override { return options_.answer; }

    int OpenWindow(const WindowSettings&) override {
        // With closeAfterFrames 0, or a limit already passed, the window starts closed, so a run
        // asked for zero frames makes none.
        closed_ = CloseFrameReached();
        return 0;
    }
    void CloseWindow() override { closed_ = true; }

    void Present(const uint32_t*) override {
        ++frames_;
        // Mixing exactly 735 frames per flip ties the progress of the sound to the frame count,
        // not to real time.
        if (source_) source_->Mix(audioBuffer_.data(), kHeadlessSamplesPerFrame);
        if (CloseFrameReached()) closed_ = true;
    }
    void PumpEvents() override {}
    bool WindowClosed() const override { return closed_; }
    bool WindowActive() const override { return true; }

    uint64_t Milliseconds() override {
        // The default is computed from the total rather than summed step by step, so rounding does
        // not build up; e.g. 61 frames give 61000/60 = 1016 ms.
        return options_.clock ? options_.clock(frames_) : static_cast<uint64_t>(frames_) * 1000 / 60;
    }
    DateTimeRecord LocalDateTime() override {
        // Only whole seconds move the date; the remaining milliseconds are dropped.
        return AddSeconds(options_.startDate, static_cast<int64_t>(Milliseconds() / 1000));
    }

    void ReadDevices(DeviceState& out) override {
        // stateFrame_ starts at -1, so the first read in frame 0 asks the provider; later reads in
        // the same frame reuse the cached state.
        if (stateFrame_ != frames_) {
            // The state is reset before the provider runs, so any key it does not set reads as not
            // held.
            state_ = DeviceState{};
            if (options_.devices) options_.devices(frames_, state_);
            stateFrame_ = frames_;
        }
        out = state_;
    }

    int OpenAudio(AudioSource* source) override {
        source_ = source;
        return kHeadlessSampleRate;
    }
    void CloseAudio() override { source_ = nullptr; }
    void LockAudio() override {}
    void UnlockAudio() override {}

private:
    // A negative limit means never; e.g. a limit of 3 closes the window as the third Present
    // returns.
    bool CloseFrameReached() const { return options_.closeAfterFrames >= 0 && frames_ >= options_.closeAfterFrames; }

    HeadlessOptions options_;
    int64_t frames_ = 0;  // frames presented
    bool closed_ = false;
    int64_t stateFrame_ = -1;
    DeviceState state_;
    AudioSource* source_ = nullptr;
    std::vector<float> audioBuffer_;
};

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend(HeadlessOptions options) {
    return std::make_unique<HeadlessBackend>(std::move(options));
}

}  // namespace kit

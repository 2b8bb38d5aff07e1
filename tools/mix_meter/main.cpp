// mix_meter: measures a capture of the game's mixed sound, or first makes one by playing the game with
// scripted keys through the real audio device.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "archive/archive_file_system.h"
#include "kit/backend/sdl/sdl_backend.h"
#include "kit/kit.h"
#include "kit/system/wall_clock.h"
#include "scenes/start/game_main.h"
#include "scenes/start/platform_setup.h"
#include "tools/mix_meter/mix_figures.h"
#include "tools/mix_meter/scripted_devices.h"

namespace {

// The capture has no header, so the rate is assumed here; it only turns frame counts into seconds.
constexpr int kCaptureRate = 44100;

constexpr char kUsage[] =
    "usage: mix_meter [--play KEYS [--seed N] [--frames N]] CAPTURE\n"
    "Measures CAPTURE, the game's mixed sound as SDL's disk audio driver writes it (32-bit float stereo at\n"
    "44100 Hz), e.g. from SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=CAPTURE vorla --windowed,\n"
    "and prints its peak, its share of clipped samples, the worst 100 ms and the largest step at a stop.\n"
    "--play first makes CAPTURE: the game runs in the current folder (which needs the game's \"file\" folder\n"
    "and a \"replay\" folder, and gets a log, a score table and replays) in a window of SDL's dummy video\n"
    "driver, its sound going to the disk audio driver in real time, with the keys of the input script KEYS\n"
    "(see --input of vorla) and the seed N in place of the clock's seconds, until the script or --frames\n"
    "closes the window.\n";

// An empty keys means an existing capture is measured; frames stays -1 when --frames is absent.
struct Arguments {
    std::string capture;
    std::string keys;
    std::optional<uint32_t> seed;
    int64_t frames = -1;
};

// Only whole decimal text counts: '12x' fails because end stops at 'x', a leading '-' (which
// strtoull would negate and wrap) is refused, and an overflowing value comes back as ULLONG_MAX
// and fails the bound.
bool ParseNumber(const char* text, unsigned long long most, unsigned long long* out) {
    char* end = nullptr;
    *out = std::strtoull(text, &end, 10);
    return end != text && *end == '\0' && text[0] != '-' && *out <= most;
}

bool Parse(int argc, char** argv, Arguments* args) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // The only argument without a leading -- is the capture path; a second one is an error.
        if (option.rfind("--", 0) != 0) {
            if (!args->capture.empty()) return false;
            args->capture = option;
            continue;
        }
        // Every option takes the next argument as its value, so an option given last fails.
        if (i + 1 >= argc) return false;
        const char* value = argv[++i];
        unsigned long long number = 0;
        if (option == "--play") {
            args->keys = value;
        } else if (option == "--seed" && ParseNumber(value, UINT32_MAX, &number)) {
            args->seed = static_cast<uint32_t>(number);
        } else if (option == "--frames" && ParseNumber(value, INT64_MAX, &number) && number > 0) {
            args->frames = static_cast<int64_t>(number);
        } else {
            return false;
        }
    }
    // --seed and --frames only shape a run of the game, so without --play both must stay unset.
    return !args->capture.empty() && (!args->keys.empty() || (!args->seed && args->frames < 0));
}

// Plays the game into the capture file; false with a message when the script cannot be read.
bool Play(const Arguments& args) {
    kit::InputScript script;
    std::string error;
    if (!kit::InputScript::Load(args.keys, &script, &error)) {
        std::fprintf(stderr, "mix_meter: %s\n", error.c_str());
        return false;
    }
    // Set before the SDL backend is made, so SDL opens the dummy video driver and writes the mix
    // to the capture file.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", args.capture.c_str(), 1);
    kit::SdlOptions sdl;
    sdl.closeAfterFrames = EarlierClose(script.CloseFrame(), args.frames);
    // The real SDL backend stays underneath for window and sound; only the keys and pad come from
    // the script.
    kit::SetBackend(std::make_unique<mix_meter::ScriptedDevices>(kit::MakeSdlBackend(sdl), std::move(script)));
    // Any message box is answered No, so nothing waits for a person.
    kit::SetMessageBoxAnswer(kit::kAnswerNo);
    kit::FixWallClockSeconds(args.seed);
    InstallArchiveFileSystem();
    const int code = RunCatchingErrors(GameMain);
    kit::KitReleasePlatform();
    kit::SetBackend(nullptr);
    // A failing game is only reported: Play still returns true, so main measures whatever was
    // captured.
    if (code != 0) std::fprintf(stderr, "mix_meter: the game ended with %d\n", code);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!Parse(argc, argv, &args)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (!args.keys.empty() && !Play(args)) return 1;

    // Opened at the end so tellg gives the size in bytes.
    std::ifstream in(args.capture, std::ios::binary | std::ios::ate);
    if (!in) {
        std::fprintf(stderr, "mix_meter: cannot read %s\n", args.capture.c_str());
        return 1;
    }
    // Bytes short of a whole float are dropped here; MeasureMix then drops an odd last sample.
    std::vector<float> samples(static_cast<size_t>(in.tellg()) / sizeof(float));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(float)));
    std::fputs(mix_meter::FormatFigures(mix_meter::MeasureMix(samples, kCaptureRate)).c_str(), stdout);
    return 0;
}

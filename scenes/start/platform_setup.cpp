/*
 * Sets up the kit for one run from the command line and takes it down again in reverse. Install
 * chooses the backend, hands it scripted input and the earlier of the two close frames, fixes the
 * question's answer and the seed, and registers a flip hook that writes chosen frames as PNGs. Any
 * dump failure goes into a flag shared between the hook and the object, which main reads after the
 * game. The destructor first names the frames never reached, while the log is open, then undoes
 * each setting.
 */
#include "scenes/start/platform_setup.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <system_error>

#include "kit/backend/headless/headless_backend.h"
#include "kit/backend/sdl/sdl_backend.h"
#include "kit/graphics/png_writer.h"
#include "kit/input/input_script.h"
#include "kit/kit.h"
#include "kit/system/log.h"
#include "kit/system/wall_clock.h"

namespace {

// KitEnd here, because an escaped exception skips the exit scene, which otherwise ends the kit.
int StopOnUncaughtError(const char* what) {
    std::fprintf(stderr, "vorla: stopped on an unexpected error: %s\n", what);
    kit::AppLogAdd("Stopped on an unexpected error: %s\n", what);
    kit::KitEnd();
    return kExitUncaughtError;
}

}  // namespace

// NameUnreachedDumps goes first, while the log it writes to is still open; KitReleasePlatform
// closes it.
PlatformSetup::~PlatformSetup() {
    NameUnreachedDumps();
    kit::KitReleasePlatform();
    kit::SetFlipHook({});
    kit::SetMessageBoxAnswer(-1);
    kit::FixWallClockSeconds(std::nullopt);
    kit::SetBackend(nullptr);
}

bool PlatformSetup::Install(const CommandLine& options, std::string* error) {
    if (options.headless) {
        kit::HeadlessOptions headless;
        headless.closeAfterFrames = options.frames;
        if (!options.inputPath.empty()) {
            auto script = std::make_shared<kit::InputScript>();
            if (!kit::InputScript::Load(options.inputPath, script.get(), error)) return false;
            // The script's own end can close the run earlier: --frames 100 with a script ending at
            // 50 closes after 50; without --frames the script's frame is used.
            headless.closeAfterFrames = EarlierClose(headless.closeAfterFrames, script->CloseFrame());
            // The lambda owns the script through the shared_ptr, so it lives on after Install
            // returns.
            headless.devices = [script](int64_t frame, kit::DeviceState& out) { script->StateAt(frame, out); };
        }
        kit::SetBackend(kit::MakeHeadlessBackend(std::move(headless)));
    } else {
        kit::SdlOptions sdl;
        sdl.closeAfterFrames = options.frames;
        kit::SetBackend(kit::MakeSdlBackend(sdl));
    }
    kit::SetMessageBoxAnswer(options.answer);
    kit::FixWallClockSeconds(options.seed);

    if (!options.dumpFolder.empty()) {
        std::error_code failure;
        // Made absolute once, so a later change of the current folder does not move the dumps.
        const std::filesystem::path folder = std::filesystem::absolute(options.dumpFolder, failure);
        if (!failure) std::filesystem::create_directories(folder, failure);
        if (failure) {
            *error = "cannot make the folder " + options.dumpFolder + ": " + failure.message();
            return false;
        }
        // The hook gets its own copy of the shared flag, so a failed write inside it is seen by
        // DumpFailed.
        kit::SetFlipHook([folder, frames = options.dumpAt, failed = dumpFailed_](int64_t frame, const uint32_t* pixels) {
            if (!frames.Contains(frame)) return;
            char name[40];
            // Frame 7 is written as frame-000007.png; numbers past six digits just grow longer.
            std::snprintf(name, sizeof name, "frame-%06" PRId64 ".png", frame);
            const std::string path = (folder / name).string();
            if (!kit::WritePngFile(path, pixels, kit::kScreenWidth, kit::kScreenHeight)) {
                std::fprintf(stderr, "vorla: cannot write %s\n", path.c_str());
                *failed = true;
            }
        });
        // Set only when dumping, so without --dump-frames NameUnreachedDumps finds nothing to
        // name.
        dumpAt_ = options.dumpAt;
    }
    return true;
}

void PlatformSetup::NameUnreachedDumps() const {
    const int64_t lastFrame = kit::FlipCount();
    const std::string unreached = dumpAt_.After(lastFrame);
    if (unreached.empty()) return;
    const std::string rest = "chosen by --dump-at that were never reached (the run ended after frame " +
                             std::to_string(lastFrame) + "): " + unreached;
    std::fprintf(stderr, "vorla: frames %s\n", rest.c_str());
    kit::AppLogAdd("Frames %s\n", rest.c_str());
}

// A negative frame means never: (-1, 50) gives 50, (100, 50) gives 50.
int64_t EarlierClose(int64_t a, int64_t b) {
    if (a < 0) return b;
    if (b < 0) return a;
    return std::min(a, b);
}

int RunCatchingErrors(int (*game)()) {
    try {
        return game();
    } catch (const std::exception& e) {
        return StopOnUncaughtError(e.what());
    } catch (...) {
        return StopOnUncaughtError("an exception of unknown type");
    }
}

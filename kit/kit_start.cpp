#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "kit/graphics/back_screen.h"
#include "kit/input/input.h"
#include "kit/kit.h"
#include "kit/kit_session.h"
#include "kit/sound/sound_device.h"
#include "kit/system/log.h"
#include "kit/system/mt_random.h"

namespace kit {

namespace {

// What KitInit has started, so that KitEnd undoes exactly that, once.
struct Started {
    bool log = false;
    bool window = false;
    const FileSystemProvider* fileSystem = nullptr;
    std::optional<std::string> currentDir;
    bool sound = false;
};

Started& Pieces() {
    static Started started;
    return started;
}

// The current directory through the file table. The table's call gives 0 both when the directory cannot
// be read and when it does not fit, so the buffer grows up to a bound; nothing when it never succeeds
// (then KitEnd leaves the directory alone).
std::optional<std::string> ReadCurrentDir() {
    constexpr size_t kLimit = size_t{1} << 20;
    for (size_t size = 260; size <= kLimit; size *= 2) {
        std::vector<char> buffer(size, '\0');
        const int length = FileGetCurrentDir(buffer.data(), buffer.size());
        if (length > 0 && static_cast<size_t>(length) < size) {
            return std::string(buffer.data(), strnlen(buffer.data(), size));
        }
    }
    return std::nullopt;
}

}  // namespace

int KitInit() {
    detail::KitSession& session = detail::Session();
    if (session.started) return 0;
    Started& pieces = Pieces();
    const WindowSettings& settings = detail::RequestedWindowSettings();
    Backend& backend = GetBackend();

    LogOpen();
    pieces.log = true;
    AppLogAdd("Kit start: %dx%d, %s\n", kScreenWidth, kScreenHeight, settings.windowed ? "windowed" : "full screen");
    if (backend.OpenWindow(settings) != 0) {
        AppLogAdd("The window cannot be opened\n");
        return -1;
    }
    pieces.window = true;
    session.windowClosed = false;

    const FileSystemProvider* fileSystem = GetDefaultFileSystem();
    if (fileSystem && fileSystem->init && fileSystem->init() == -1) {
        AppLogAdd("The file system cannot be started\n");
        return -1;
    }
    pieces.fileSystem = fileSystem;
    SetFileCallTable(nullptr);
    pieces.currentDir = ReadCurrentDir();

    SeedRandom(static_cast<int>(static_cast<uint32_t>(backend.Milliseconds())));
    StartSoundDevice();
    pieces.sound = true;
    InitInputDevices();
    ResetGraphics();
    session.started = true;
    return 0;
}

int KitEnd() {
    detail::KitSession& session = detail::Session();
    Started& pieces = Pieces();
    if (!pieces.log && !pieces.window) return 0;  // never started, or already ended

    if (pieces.currentDir) FileSetCurrentDir(pieces.currentDir->c_str());
    if (pieces.fileSystem && pieces.fileSystem->term) pieces.fileSystem->term();
    if (pieces.sound) StopSoundDevice();
    TermInputDevices();
    if (pieces.window) GetBackend().CloseWindow();
    ResetGraphics();
    AppLogAdd("Kit end\n");
    LogClose();

    pieces = Started{};
    session.started = false;
    session.windowClosed = true;
    return 0;
}

bool KitStarted() { return detail::Session().started; }

void KitReleasePlatform() {
    Started& pieces = Pieces();
    if (pieces.sound) StopSoundDevice();
    if (pieces.window) GetBackend().CloseWindow();
    if (pieces.log) LogClose();
    pieces = Started{};
    detail::Session() = detail::KitSession{false, true};
}

}  // namespace kit

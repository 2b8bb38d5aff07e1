#include "scenes/start/parting.h"

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "framework/shared_object.h"
#include "kit/graphics/images.h"
#include "kit/sound/sound.h"
#include "scenes/start/scene_loop.h"
#include "tests/framework/wav_bytes.h"
#include "tests/scenes/start/start_fixture.h"

namespace {

// Hands over to the exit scene at its first update.
class LeavingScene : public ZUV::ZUV_Scene {
public:
    explicit LeavingScene(const ZUV::shared_object<PublicData>& publicData) : publicData(publicData) {}
    bool Update() override {
        next = new Parting(publicData);
        return false;
    }

private:
    ZUV::shared_object<PublicData> publicData;
};

class PartingTest : public StartTest, public ::testing::WithParamInterface<int> {};

// Also when the window is closed in the very frame that changed to the exit scene, so that the exit scene
// is destroyed without ever being updated.
TEST_P(PartingTest, FreesEveryImageAndSoundAndShutsTheKitDownBeforeTheSharedStateGoes) {
    UseBackend(TraceOptions{.closeAfterFrames = GetParam()});
    ASSERT_EQ(kit::KitInit(), 0);
    const int image = kit::MakeGraph(8, 8);
    WorkFolder::Write("se.wav", WavBytes(100, [](int) { return int16_t{0}; }));
    const int sound = kit::LoadSoundMem("se.wav", 3);
    ASSERT_GT(image, 0);
    ASSERT_GT(sound, 0);
    ZUV::weak_object<PublicData> sharedState;
    trace.clear();

    EXPECT_EQ(RunSceneLoop([&](const ZUV::shared_object<PublicData>& publicData) {
                  sharedState = publicData;
                  return new LeavingScene(publicData);
              }),
              0);

    EXPECT_EQ(trace, (std::vector<std::string>{"flip", "pump", "close window"}));
    int width = 0, height = 0;
    EXPECT_EQ(kit::GetGraphSize(image, &width, &height), -1);
    EXPECT_EQ(kit::CheckSoundMem(sound), -1);
    EXPECT_FALSE(kit::KitStarted());
    EXPECT_EQ(sharedState.use_count(), 0);
}

INSTANTIATE_TEST_SUITE_P(WindowOpenOrClosedAtTheChange, PartingTest, ::testing::Values(-1, 1));

// A backend that has a look around whenever the kit calls it: at the audio lock (every sound call) and at
// the window's closing.
class WatchingBackend final : public kit::NullBackend {
public:
    explicit WatchingBackend(std::function<void()> look) : look_(std::move(look)) {}
    void CloseWindow() override {
        windowClosed = true;
        Look();
    }
    void LockAudio() override { Look(); }
    void UnlockAudio() override { Look(); }

    bool windowClosed = false;

private:
    // The look itself makes sound calls: those are not looked at again.
    void Look() {
        if (looking_) return;
        looking_ = true;
        look_();
        looking_ = false;
    }
    std::function<void()> look_;
    bool looking_ = false;
};

// Shared state that has a look around while it is destroyed.
struct WatchedState : PublicData {
    explicit WatchedState(std::function<void()> look) : look(std::move(look)) {}
    ~WatchedState() {
        gone = true;
        look();
    }
    std::function<void()> look;
    bool gone = false;
};

// Images first, then sounds, then the kit, and the shared state last: each is seen gone at a look of its
// own, in that order.
using PartingOrderTest = StartTest;

TEST_F(PartingOrderTest, ImagesThenSoundsThenTheKitThenTheSharedStateGo) {
    WorkFolder::Write("se.wav", WavBytes(100, [](int) { return int16_t{0}; }));
    int image = 0, sound = 0;
    WatchingBackend* backend = nullptr;
    WatchedState* state = nullptr;
    struct Watched {
        const char* what;
        std::function<bool()> gone;
    };
    const Watched watched[] = {
        {"images freed", [&] { int w, h; return kit::GetGraphSize(image, &w, &h) == -1; }},
        {"sounds freed", [&] { return kit::CheckSoundMem(sound) == -1; }},
        {"kit ended", [&] { return backend->windowClosed; }},
        {"shared state released", [&] { return state->gone; }},
    };
    std::vector<std::string> seenGone;  // per look that saw something new, what it saw
    bool seen[std::size(watched)] = {};
    bool watching = false;
    auto look = [&] {
        if (!watching) return;
        std::string now;
        for (size_t i = 0; i < std::size(watched); ++i) {
            if (seen[i] || !watched[i].gone()) continue;
            seen[i] = true;
            now += now.empty() ? watched[i].what : std::string(" and ") + watched[i].what;
        }
        if (!now.empty()) seenGone.push_back(now);
    };
    auto owned = std::make_unique<WatchingBackend>(look);
    backend = owned.get();
    kit::SetBackend(std::move(owned));
    struct BackendRemoved {  // before the look's values go
        ~BackendRemoved() {
            kit::KitEnd();
            kit::SetBackend(nullptr);
        }
    } backendRemoved;
    ASSERT_EQ(kit::KitInit(), 0);
    image = kit::MakeGraph(8, 8);
    sound = kit::LoadSoundMem("se.wav", 3);
    ASSERT_GT(image, 0);
    ASSERT_GT(sound, 0);
    state = new WatchedState(look);
    auto* parting = new Parting(ZUV::shared_object<PublicData>(state));  // the scene's is the only handle

    watching = true;
    delete parting;
    watching = false;
    EXPECT_EQ(seenGone,
              (std::vector<std::string>{"images freed", "sounds freed", "kit ended", "shared state released"}));
}

}  // namespace

#include "scenes/start/parting.h"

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

}  // namespace

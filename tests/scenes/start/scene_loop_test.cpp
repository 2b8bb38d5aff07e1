/*
 * Runs RunSceneLoop with MockScene, which writes its making, updates, entering, leaving and
 * destruction into the fixture's trace, between the backend's flip and pump lines. The tests pin
 * the order of steps in a scene change. They show that a hand-over to nothing ends the loop
 * without another frame, and that a window closed during a change destroys the new scene before
 * any update. A missing first scene throws. A weak reference to the shared PublicData shows it is
 * released after the last scene.
 */
#include "scenes/start/scene_loop.h"

#include <functional>
#include <string>

#include "framework/shared_object.h"
#include "tests/scenes/start/start_fixture.h"

namespace {

// A scene that writes what happens to it into the trace and hands over at a chosen update.
class MockScene : public ZUV::ZUV_Scene {
public:
    using NextMaker = std::function<ZUV::ZUV_Scene*(const ZUV::shared_object<PublicData>&)>;

    // handOverAt is the update, counted from 1, at which the scene stops. makeNext, if set, builds
    // the following scene from the same shared data.
    MockScene(std::string name, const ZUV::shared_object<PublicData>& publicData, std::vector<std::string>* trace,
              int handOverAt, NextMaker makeNext)
        : publicData(publicData), name_(std::move(name)), trace_(trace), handOverAt_(handOverAt),
          makeNext_(std::move(makeNext)) {
        Note("made");
    }
    ~MockScene() override {
        Note("destroyed");
        // The scene's own copy plus at least one other must still hold the shared state, so the
        // state outlives every scene.
        EXPECT_GE(publicData.use_count(), 2) << name_ << " outlived by the shared state";
    }

    bool Update() override {
        Note("update " + std::to_string(++updates_));
        // With handOverAt 2, the first update returns true and the second builds the next scene
        // and returns false.
        if (updates_ < handOverAt_) return true;
        // An empty makeNext leaves next null, which is a hand-over to nothing.
        next = makeNext_ ? makeNext_(publicData) : nullptr;
        return false;
    }
    void OnEnter() override { Note("enter"); }
    void OnLeave() override { Note("leave"); }

private:
    void Note(const std::string& what) { trace_->push_back(name_ + " " + what); }

    ZUV::shared_object<PublicData> publicData;
    std::string name_;
    std::vector<std::string>* trace_;
    int handOverAt_;
    NextMaker makeNext_;
    int updates_ = 0;
};

class SceneLoopTest : public StartTest {
protected:
    // Scene A hands over to B at its update aAt, B to nothing at its update bAt.
    int RunAThenB(int aAt, int bAt) {
        // The loop hands its shared state to this first-scene maker, and the test keeps only a
        // weak copy of it.
        return RunSceneLoop([&](const ZUV::shared_object<PublicData>& publicData) {
            sharedState = publicData;
            return new MockScene("A", publicData, &trace, aAt, [&](const ZUV::shared_object<PublicData>& data) {
                return new MockScene("B", data, &trace, bAt, nullptr);
            });
        });
    }

    // Weak, so holding it does not keep the state alive for the use_count checks.
    ZUV::weak_object<PublicData> sharedState;
};

TEST_F(SceneLoopTest, AChangeRunsMadeLeaveEnterDestroyedFlipPumpAndAHandOverToNothingEndsWithoutAFlip) {
    ASSERT_EQ(kit::KitInit(), 0);
    trace.clear();

    EXPECT_EQ(RunAThenB(2, 2), 0);

    // B is made during A's second update. A then leaves, B enters and A is destroyed, all before
    // the next frame. B's hand-over to nothing leaves and destroys B with no further flip.
    const std::vector<std::string> expected = {
        "A made",  "A update 1", "flip",     "pump",       "A update 2", "B made",  "A leave", "B enter",
        "A destroyed", "flip",   "pump",     "B update 1", "flip",       "pump",    "B update 2",
        "B leave", "B destroyed",
    };
    EXPECT_EQ(trace, expected);
    EXPECT_EQ(sharedState.use_count(), 0) << "the shared state goes after the last scene";
}

TEST_F(SceneLoopTest, AWindowClosedInThePassOfAChangeDestroysTheNewSceneUnupdatedAndLeavesTheKitRunning) {
    UseBackend(TraceOptions{.closeAfterFrames = 1});
    ASSERT_EQ(kit::KitInit(), 0);
    trace.clear();

    EXPECT_EQ(RunAThenB(1, 1), 0);

    // The first flip closes the window, so after that frame's pump B is destroyed with no update
    // and no leave.
    const std::vector<std::string> expected = {
        "A made", "A update 1", "B made", "A leave", "B enter", "A destroyed", "flip", "pump", "B destroyed",
    };
    EXPECT_EQ(trace, expected);
    EXPECT_EQ(sharedState.use_count(), 0);
    EXPECT_TRUE(kit::KitStarted()) << "only the exit scene shuts the kit down";
}

TEST_F(SceneLoopTest, ReachingAMissingSceneThrows) {
    ASSERT_EQ(kit::KitInit(), 0);
    // A first scene of nullptr is rejected with ZUV's null exception instead of being run.
    EXPECT_THROW(RunSceneLoop([](const ZUV::shared_object<PublicData>&) { return nullptr; }),
                 ZUV::detail::nullptr_exception);
}

}  // namespace

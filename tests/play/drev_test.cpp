// The play scene's life: its seed or replay file, the order of its first frame's draws, where each kind of
// play goes when it ends, and what it leaves in PublicData.
#include "play/drev.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/records/replay_file.h"
#include "kit/system/mt_random.h"
#include "tests/play/drev_fixture.h"

namespace {

using play_test::DrevTest;
using play_test::ExitMade;
using play_test::kX;
using play_test::kZ;

constexpr char kMissingMessage[] = "Caution!! リプレイファイルが存在しません";
constexpr char kBrokenMessage[] = "Caution!! リプレイファイルが壊れています";
constexpr char kTooLargeMessage[] = "Caution!! リプレイファイルが大きすぎます: large.rep (129600121 バイトまで)";

// The generator's next word if it had been seeded with `seed` and then drawn `drawn` times.
uint32_t WordAfter(int seed, int drawn) {
    kit::SeedRandom(seed);
    for (int i = 0; i < drawn; ++i) kit::MtNext();
    return kit::MtNext();
}

// A replay file whose stored count and events may disagree.
void WriteReplay(const std::string& path, int32_t seed, const std::deque<InputEvent>& events) {
    ReplayHead head;
    head.version = 1020;
    head.seed = seed;
    ASSERT_TRUE(WriteReplayFile(path, head, events));
}

TEST_F(DrevTest, ALivePlayTakesAFreshSeedLastAndHandsItsInputAndSeedOverWhenItGoes) {
    kit::SeedRandom(99);
    MakePlay();
    const int seed = drev->seed;
    EXPECT_GE(seed, 0);
    EXPECT_LT(seed, Drev::kSeedRange);
    EXPECT_EQ(drev->playInput->recording, 1);
    EXPECT_EQ(drev->menuInput->recording, 0);
    const uint32_t next = kit::MtNext();
    EXPECT_EQ(next, WordAfter(seed, 0)) << "the reseed is the last thing the constructor does";

    ASSERT_TRUE(Frame());
    const ZUV::Input* input = drev->playInput.get();
    drev.reset();
    EXPECT_EQ(data->lastInput.get(), input);
    EXPECT_EQ(data->seed, seed);
    EXPECT_FALSE(data->lastInput->events.empty()) << "the start event";
    EXPECT_TRUE(ObjectRegistry::Instance().drawList.empty());
    EXPECT_TRUE(ObjectRegistry::Instance().procList.empty());
}

// Frame 0 in each mode: kinds 0, 2 and 3 fall due; each due spawn draws once unused, then its gem's draws,
// none for a kind the mode refuses. The background draws nothing at its first drawing.
TEST_F(DrevTest, TheFirstFrameDrawsTheSpawnsInOrderAndRefusedKindsStillTakeTheirDraw) {
    struct Case {
        int mode;
        std::vector<int> draws;
    };
    const Case cases[] = {
        {0, {460, 460, 100, 360, 460, 460}},
        {1, {460, 460, 100, 360, 460, 2, 460}},
        {2, {460, 460, 100, 360, 460, 460, 8}},
        {3, {460, 460, 100, 360, 460, 460}},
    };
    for (const Case& c : cases) {
        MakePlay();
        std::vector<int> draws;
        SetReplayRandomTrace([&draws](int max) { draws.push_back(max); });
        data->mode = c.mode;
        drev->Draw();
        drev->Step();
        SetReplayRandomTrace({});
        EXPECT_EQ(draws, c.draws) << "mode " << c.mode;
        drev.reset();
    }
}

// A playback reads what it can and never trusts the file: no events means the first update leaves for the
// replay list, before anything is drawn or stepped; the generator is seeded only from a whole head.
TEST_F(DrevTest, APlaybackReadsItsFileAndLeavesAtOnceWithoutEvents) {
    WriteReplay("good.rep", 4242, {{0, 0}, {3, 4}, {5, 4}});
    WriteReplay("head_only.rep", 77, {});
    {
        std::vector<uint8_t> bytes(100, 0x5A);
        WorkFolder::Write("short.rep", bytes);
    }
    WriteReplay("large.rep", 99, {{0, 0}, {3, 4}});
    std::filesystem::resize_file("large.rep", kReplayMaxFileSize + 1);  // sparse: no room taken on the disk
    struct Case {
        const char* file;
        size_t events;
        int reseed;  // -1: not reseeded
        const char* message;
    };
    const Case cases[] = {
        {"good.rep", 3, 4242, nullptr},
        {"head_only.rep", 0, 77, nullptr},
        {"missing.rep", 0, -1, kMissingMessage},
        {"short.rep", 0, -1, kBrokenMessage},
        {"large.rep", 0, -1, kTooLargeMessage},
    };
    for (const Case& c : cases) {
        exits.clear();
        kit::SeedRandom(5);
        MakePlay(1, 0, c.file);
        EXPECT_EQ(drev->playInput->events.size(), c.events) << c.file;
        EXPECT_EQ(drev->playInput->recording, 0) << c.file;
        const uint32_t next = kit::MtNext();
        EXPECT_EQ(next, c.reseed >= 0 ? WordAfter(c.reseed, 0) : WordAfter(5, 2)) << c.file;
        if (c.message) {
            EXPECT_EQ(WorkFolder::CountIn("Log.txt", c.message), 1) << c.file;
        }
        const bool stays = Frame();
        EXPECT_EQ(stays, c.events > 0) << c.file;
        if (!stays) {
            ASSERT_EQ(exits.size(), 1u) << c.file;
            EXPECT_EQ(exits[0].exit, PlayExit::kReplaySelect) << c.file;
            EXPECT_EQ(drev->frame, 0) << "nothing drawn or stepped";
            EXPECT_EQ(drev->backManage->frameCount, 0) << c.file;
            EXPECT_EQ(drev->playInput->frame, 0u) << c.file;
        }
        drev.reset();
        EXPECT_EQ(data->replayPlayback, 0) << c.file;
    }
}

// The play follows the file's input, never the devices; the menu input stays live.
TEST_F(DrevTest, APlaybackObeysItsEventsAndNotThePad) {
    WriteReplay("moves.rep", 1, {{play_test::kDown, 0}, {2, 0}, {2, 1}});
    pad = [](int64_t) { return play_test::kUp; };
    MakePlay(1, 0, "moves.rep");
    const double y = drev->player->pos.y.Raw();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Frame());
    EXPECT_EQ(drev->player->pos.y.Raw(), y + 8) << "down for frames 0 and 1, then released";
    EXPECT_EQ(drev->player->pos.x.Raw(), 200 - 4) << "left from frame 2";
    EXPECT_EQ(drev->menuInput->current, play_test::kUp);
}

// A demo ends after frame 2100, or at a new press of button 1 or 2 in the same update; the title is made
// while the flag is still set, and the flag is cleared after.
TEST_F(DrevTest, ADemoEndsAfterFrame2100OrAtAButtonAndClearsItsFlagOnTheWayToTheTitle) {
    WriteReplay("demo.rep", 3, {{0, 0}});
    struct Case {
        uint32_t press;  // held from the second update on
        int startFrame;
        int updates;     // the update that leaves
    };
    for (const Case c : {Case{0, 2099, 2}, Case{kZ, 0, 2}, Case{kX, 0, 2}}) {
        exits.clear();
        int updates = 0;
        pad = [&updates, c](int64_t) { return updates >= 2 ? c.press : 0u; };
        MakePlay(1, 1, "demo.rep");
        drev->frame = c.startFrame;
        bool stays = true;
        while (stays && updates < 3) {
            ++updates;
            stays = Frame();
        }
        EXPECT_EQ(updates, c.updates) << c.press;
        ASSERT_EQ(exits.size(), 1u) << c.press;
        EXPECT_EQ(exits[0].exit, PlayExit::kTitle) << "button 2 ends a demo, it never pauses it";
        EXPECT_EQ(exits[0].demoPlay, 1);
        EXPECT_EQ(data->demoPlay, 0);
        EXPECT_EQ(drev->playInput->current & kZ, 0u) << "the replayed input never sees the press";
        if (c.press == 0) {
            EXPECT_EQ(drev->frame, 2101);
        }
        drev.reset();
    }
}

// A dead player runs the game over (cut short here by a closed window), then each kind of play goes its
// own way. A demo goes back to the title and clears its flag, also when its file is empty, so the next
// play is no demo. A playback leaves the last live play's input and seed alone.
TEST_F(DrevTest, EachKindOfPlayGoesItsOwnWayAfterDeathAndADemoNeverLeavesItsFlagBehind) {
    WriteReplay("play.rep", 3, {{0, 0}});
    const ZUV::shared_object<ZUV::Input> earlier(new ZUV::Input(5, false));
    struct Case {
        uint8_t playback, demo;
        const char* file;
        PlayExit exit;
    };
    const Case cases[] = {
        {0, 0, "", PlayExit::kName},
        {1, 0, "play.rep", PlayExit::kReplaySelect},
        {1, 1, "play.rep", PlayExit::kTitle},
    };
    for (const Case& c : cases) {
        exits.clear();
        data->lastInput = earlier;
        data->seed = -7;
        MakePlay(c.playback, c.demo, c.file);
        kit::GetBackend().CloseWindow();
        drev->player->alive = 0;
        const int frame = drev->frame;
        EXPECT_FALSE(drev->Update());
        EXPECT_EQ(drev->frame, frame + 2) << "the frame's step, then one frame of the game over";
        ASSERT_EQ(exits.size(), 1u);
        EXPECT_EQ(exits[0].exit, c.exit);
        EXPECT_EQ(data->demoPlay, 0);
        Leave();
        EXPECT_EQ(data->replayPlayback, 0);
        if (c.playback == 1) {
            EXPECT_EQ(data->lastInput.get(), earlier.get());
            EXPECT_EQ(data->seed, -7);
        } else {
            EXPECT_NE(data->lastInput.get(), earlier.get());
            EXPECT_NE(data->seed, -7);
        }
        RestartKit();
    }

    // A demo whose file holds no events goes back to the title at its first update.
    exits.clear();
    MakePlay(1, 1, "missing.rep");
    EXPECT_FALSE(Frame());
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0].exit, PlayExit::kTitle);
    EXPECT_EQ(data->demoPlay, 0);
}

}  // namespace

// Record and playback: a long live play steered by an automatic player through every mode, a pause and
// the game over, saved to a replay file, read back and played back; the two plays must agree frame for
// frame in their whole state and in every draw from the replay generator.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "frontend/records/replay_file.h"
#include "kit/kit.h"
#include "kit/system/mt_random.h"
#include "play/play_trace.h"
#include "tests/play/drev_fixture.h"
#include "tools/record_demo/play_bot.h"

namespace {


// What one play showed, frame by frame.
struct PlayRecord {
    std::vector<PlayFingerprint> trace;  // the state and the frame's draws at every frame shown (and at the end)
    int passes = 0;
    int pauses = 0;
    bool gameOver = false;
    int64_t score = 0;
    uint32_t nextWord = 0;  // the generator's word after the play
};

class DrevReplayTest : public play_test::DrevTest {
protected:
    static constexpr int kSeed = 56;  // one with which the bot reaches every mode before it dies
    static constexpr int kPauseAt = 300;  // the live play pauses after this frame's step
    static constexpr int kPassLimit = 12000;

    // Runs the play until it leaves, noting its state at every new frame the kit shows. The live play's
    // keys come from the bot, with one pause: button 2 at kPauseAt, then button 1 in the menu (its 20th
    // frame), 36 device frames in all.
    PlayRecord Run(bool live) {
        PlayRecord record;
        PlayBot bot;
        int pauseFramesLeft = 0;
        pad = [&](int64_t) -> uint32_t {
            if (!live || drev->player->alive == 0) return 0;
            if (pauseFramesLeft > 0) {
                const int i = 37 - pauseFramesLeft--;
                return i == 20 ? play_test::kZ : 0u;
            }
            uint32_t keys = bot.Keys(*drev);
            if (drev->frame == kPauseAt) {
                keys |= play_test::kX;
                pauseFramesLeft = 36;
                ++record.pauses;
            }
            return keys;
        };
        int lastFrame = -1;
        {
            PlayTrace trace;
            auto note = [&] {
                if (drev->frame == lastFrame) return;
                lastFrame = drev->frame;
                trace.Frame(*drev);
                if (drev->player->alive == 0) record.gameOver = true;
            };
            kit::SetFlipHook([&](int64_t, const uint32_t*) { note(); });
            record.passes = RunUntilLeave(kPassLimit);
            note();
            kit::SetFlipHook({});
            record.trace = trace.Frames();
        }
        pad = {};
        record.score = data->score;
        record.nextWord = kit::MtNext();
        if (live) {
            for (int mode = 0; mode < 4; ++mode) EXPECT_TRUE(bot.modesSeen[mode]) << "mode " << mode;
        }
        return record;
    }
};

TEST_F(DrevReplayTest, ALivePlayAndItsPlaybackFromTheFileAgreeFrameForFrame) {
    MakePlay();
    kit::SeedRandom(kSeed);  // as if the play had drawn this seed
    drev->seed = kSeed;
    const PlayRecord live = Run(true);
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0].exit, PlayExit::kName);
    EXPECT_EQ(live.pauses, 1);
    EXPECT_TRUE(live.gameOver);
    EXPECT_GT(live.trace.size(), 3000u);
    Leave();
    ASSERT_EQ(data->seed, kSeed);
    const std::deque<InputEvent> events = data->lastInput->events;

    ReplayHead head;
    head.version = data->version;
    head.record.score = live.score;
    head.seed = data->seed;
    ASSERT_TRUE(WriteReplayFile("play.rep", head, events));

    exits.clear();
    MakePlay(1, 0, "play.rep");
    ASSERT_EQ(drev->playInput->events, events);
    const PlayRecord playback = Run(false);
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0].exit, PlayExit::kReplaySelect);

    EXPECT_EQ(playback.passes, live.passes);
    EXPECT_EQ(TraceDifference(live.trace, playback.trace), "");
    EXPECT_EQ(playback.score, live.score);
    EXPECT_EQ(playback.nextWord, live.nextWord);
}

}  // namespace

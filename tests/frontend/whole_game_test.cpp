// The whole game through the real scene loop, headless, with the real game data: the title, a live play to
// its game over, a name entered and the replay saved, the ranking, the replay list, the replay watched to
// its end, and the exit from the title menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include "frontend/records/replay_file.h"
#include "frontend/records/score_file.h"
#include "frontend/title.h"
#include "kit/backend/headless/headless_backend.h"
#include "kit/input/pad_key_table.h"
#include "kit/kit.h"
#include "scenes/start/parting.h"
#include "scenes/start/preview.h"
#include "scenes/start/scene_loop.h"
#include "tests/framework/work_folder.h"

namespace {

constexpr uint32_t kDown = kit::PAD_INPUT_DOWN, kLeft = kit::PAD_INPUT_LEFT, kRight = kit::PAD_INPUT_RIGHT,
                   kUp = kit::PAD_INPUT_UP, kButton1 = kit::PAD_INPUT_1, kButton2 = kit::PAD_INPUT_2;
constexpr int64_t kFrameLimit = 100000;

// The start-up, handing over to the title.
class StartUp : public ZUV::ZUV_Scene {
public:
    explicit StartUp(const ZUV::shared_object<PublicData>& publicData) : preview(publicData), publicData(publicData) {}
    bool Update() override {
        next = new Title(publicData);
        return false;
    }

private:
    Preview preview;
    ZUV::shared_object<PublicData> publicData;
};

// A player at the keys: each move waits until its condition holds, presses its keys for one frame and lets
// go for four. Meanwhile nothing is held: in the play the player stands still until a gem ends it.
class KeyPlayer {
public:
    struct Move {
        const char* what;
        std::function<bool()> ready;  // none: at once
        uint32_t keys;
    };

    explicit KeyPlayer(std::vector<Move> moves) : moves_(std::move(moves)) {}

    uint32_t KeysFor(int64_t frame) {
        if (next_ >= moves_.size() || frame < pressAt_) return 0;
        const Move& move = moves_[next_];
        if (move.ready && !move.ready()) return 0;
        ++next_;
        pressAt_ = frame + 5;
        return move.keys;
    }
    size_t MovesDone() const { return next_; }
    const char* Waiting() const { return next_ < moves_.size() ? moves_[next_].what : "nothing"; }

private:
    std::vector<Move> moves_;
    size_t next_ = 0;
    int64_t pressAt_ = 10;  // the title is made in frame 0 and reads the keys then
};

TEST(WholeGameTest, PlayNameSaveRankWatchTheReplayAndExit) {
    const std::filesystem::path data = std::filesystem::path(VORLA_RUN_DIR) / "file";
    if (!std::filesystem::is_directory(data / "graph")) GTEST_SKIP() << "no game data in " << data;
    WorkFolder folder;
    std::filesystem::create_directory_symlink(data, "file");
    std::filesystem::create_directory("replay");
    // A table of small scores, so that any play takes a place in it.
    ScoreRecord before[48];
    MakeDefaultScoreTable(before);
    for (int k = 0; k < 48; ++k) before[k].score = 47 - k;
    ASSERT_TRUE(WriteScoreFile(before));

    PublicData* shared = nullptr;
    int64_t liveScore = -1;
    int64_t watchedScore = -1;
    // The play hands its recorded input over for the save once name entry has been made; name entry lets go
    // of it when it goes.
    auto inNameEntry = [&] { return shared->lastInput && (liveScore = shared->score, true); };
    auto nameEntryDone = [&] { return !shared->lastInput; };
    // The table as the ranking shows it, taken while the ranking is on the screen.
    ScoreRecord ranked[48];
    auto inRanking = [&] { return std::copy(shared->scoreTable, shared->scoreTable + 48, ranked), true; };
    auto watching = [&] { return shared->replayPlayback == 1; };
    auto watchingDone = [&] { return shared->replayPlayback == 0 && (watchedScore = shared->score, true); };
    KeyPlayer player({
        {"start a play", nullptr, kButton1},
        {"name entry: N", inNameEntry, kRight},
        {"", nullptr, kRight},
        {"", nullptr, kRight},
        {"", nullptr, kRight},
        {"", nullptr, kDown},
        {"", nullptr, kButton1},
        {"I", nullptr, kRight},
        {"", nullptr, kRight},
        {"", nullptr, kRight},
        {"", nullptr, kRight},
        {"", nullptr, kUp},
        {"", nullptr, kButton1},
        {"", nullptr, kButton1},
        {"", nullptr, kButton1},
        {"the fifth letter, the cursor to END", nullptr, kButton1},
        {"open the question", nullptr, kButton1},
        {"save", nullptr, kButton1},
        {"to the ranking", nameEntryDone, kDown},
        {"", nullptr, kButton1},
        {"back to the title", inRanking, kButton2},
        {"to the replay list", nullptr, kDown},
        {"", nullptr, kDown},
        {"", nullptr, kButton1},
        {"watch the replay", nullptr, kButton1},
        {"the replay plays", watching, 0},
        {"back to the title", watchingDone, kButton2},
        {"to exit", nullptr, kUp},
        {"exit", nullptr, kButton1},
    });

    kit::HeadlessOptions options;
    options.closeAfterFrames = kFrameLimit;
    options.devices = [&](int64_t frame, kit::DeviceState& out) {
        out = kit::DeviceState{};
        kit::HoldForMask(player.KeysFor(frame), out);
    };
    kit::SetBackend(kit::MakeHeadlessBackend(std::move(options)));
    InstallExitScene();  // as the start-up does
    const int code = RunSceneLoop([&](const ZUV::shared_object<PublicData>& publicData) {
        shared = publicData.get();
        return new StartUp(publicData);
    });
    const bool exitSceneRan = !kit::KitStarted();  // the exit scene shuts the kit down; a closed window does not
    kit::KitEnd();
    kit::SetBackend(nullptr);

    EXPECT_EQ(code, 0);
    ASSERT_EQ(player.MovesDone(), 29u) << "stuck at: " << player.Waiting();
    EXPECT_TRUE(exitSceneRan) << "ended through the menu";
    ASSERT_GE(liveScore, 0);
    EXPECT_EQ(watchedScore, liveScore) << "the replay reproduces the play";

    // "score.dat": the new entry in its place, the rest moved down.
    EXPECT_EQ(std::filesystem::file_size("score.dat"), 3840u);
    ScoreRecord table[48];
    ASSERT_EQ(ReadScoreFile(table), ScoreFileStatus::kRead);
    int rank = 0;
    while (liveScore < before[rank].score) ++rank;
    for (int i = 0; i < 48; ++i) {
        const int64_t expected = i < rank ? before[i].score : i == rank ? liveScore : before[i - 1].score;
        EXPECT_EQ(table[i].score, expected) << "entry " << i;
    }
    const NameChar n{5, 2, 0}, i{9, 1, 0};
    EXPECT_EQ(table[rank].name[0], n);
    EXPECT_EQ(table[rank].name[1], i);
    EXPECT_EQ(table[rank].name[4], i);
    // The ranking showed the same table: the new name and score at their place.
    for (int k = 0; k < 48; ++k) {
        EXPECT_EQ(ranked[k].score, table[k].score) << "ranking entry " << k;
        EXPECT_TRUE(std::equal(ranked[k].name, ranked[k].name + ScoreRecord::kNameLength, table[k].name))
            << "ranking entry " << k;
    }

    // The replay file: the play's record, and the events that reproduced it.
    std::vector<std::filesystem::path> replays;
    for (const auto& entry : std::filesystem::directory_iterator("replay")) replays.push_back(entry.path());
    ASSERT_EQ(replays.size(), 1u);
    ReplayHead head;
    std::deque<InputEvent> events;
    ASSERT_EQ(ReadReplayFile(replays[0].string(), &head, &events), ReplayStatus::kRead);
    EXPECT_EQ(head.version, 1020);
    EXPECT_EQ(head.record.score, liveScore);
    EXPECT_EQ(head.record.name[0], n);
    EXPECT_EQ(head.record.name[1], i);
    EXPECT_EQ(head.record.name[4], i);
    EXPECT_EQ(head.eventCount, static_cast<int32_t>(events.size()));
    EXPECT_FALSE(events.empty());
    EXPECT_EQ(replays[0].filename().string().size(), std::string("YYYYMMDDhhmmss.rep").size());
}

}  // namespace

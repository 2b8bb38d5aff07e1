#include "frontend/records/replay_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frontend/records/record_keys.h"
#include "kit/backend/headless/headless_backend.h"
#include "tests/kit/system/open_descriptors.h"
#include "tests/frontend/records/records_fixture.h"
#include "tests/kit/system/child_process.h"

namespace {

namespace fs = std::filesystem;

constexpr char kCannotSave[] = "Caution!! リプレイファイルを保存できません";
constexpr char kNoFreeName[] = "どの名前もすでに使われています";
constexpr char kSavedName[] = "replay/20130311090507.rep";

ReplayHead SampleHead() {
    ReplayHead head;
    head.version = 1020;
    head.record.score = 12345;
    for (NameChar& cell : head.record.name) cell = NameChar{1, 1, 0};
    head.record.activeLevel = 2;
    head.record.passiveLevel = 3;
    head.date = kit::DateTimeRecord{2013, 3, 11, 9, 5, 7};
    head.seed = 4242;
    return head;
}

// A recording: the start mask, then toggles by frame.
std::deque<InputEvent> SampleEvents(int count) {
    std::deque<InputEvent> events;
    if (count > 0) events.push_back(InputEvent{0x11, 0});
    for (int i = 1; i < count; ++i) {
        events.push_back(InputEvent{static_cast<uint32_t>(7 * i), static_cast<uint8_t>(i % 5)});
    }
    return events;
}

using ReplayFileTest = RecordsTest;

TEST_F(ReplayFileTest, TheFileNameIsTheDateRunTogether) {
    EXPECT_EQ(ReplayFileName(kit::DateTimeRecord{2013, 3, 11, 9, 5, 7}), "replay/20130311090507.rep");
    EXPECT_EQ(ReplayFileName(kit::DateTimeRecord{2024, 12, 31, 23, 59, 58}), "replay/20241231235958.rep");
    EXPECT_EQ(ReplayFileName(kit::DateTimeRecord{2013, 3, 11, 9, 5, 7}, 2), "replay/20130311090507_2.rep");
    EXPECT_EQ(ReplayFileName(kit::DateTimeRecord{2013, 3, 11, 9, 5, 7}, 99), "replay/20130311090507_99.rep");
}

// The whole format, byte for byte: two events, every field scrambled with its own constant.
TEST_F(ReplayFileTest, AReplayHasItsKnownBytes) {
    const std::deque<InputEvent> events{{0x11, 0}, {60, 4}};
    ASSERT_TRUE(WriteReplayFile("two.rep", SampleHead(), events));
    EXPECT_EQ(Bytes("two.rep"),
              FromHex("1514a3c5145ce1b4ffffffff2c6ce1b42c6ce1b42d6ce1b42c6ce1b42c6ce1b42d6ce1b42c6ce1b42c6ce1b42d6ce1b4"
                      "2c6ce1b42c6ce1b42d6ce1b42c6ce1b42c6ce1b42d6ce1b42f6ce1b42e6ce1b4000000003410a3c5ea17a3c5e217a3c5"
                      "e017a3c5ec17a3c5ee17a3c5bf7ce1b4eb17a3c53c6ce1b4a7116ce1b4a3"));
    EXPECT_FALSE(WriteReplayFile("no-such-folder/two.rep", SampleHead(), events)) << "a file that cannot be made";
}

TEST_F(ReplayFileTest, AReplayReadBackGivesItsHeadAndEveryEvent) {
    for (int count : {1, 2, 500}) {
        ReplayHead written = SampleHead();
        written.record.score = -77;  // sign extension of the key restores the high word
        written.seed = 8388606;
        const std::deque<InputEvent> events = SampleEvents(count);
        ASSERT_TRUE(WriteReplayFile("r.rep", written, events));
        EXPECT_EQ(std::filesystem::file_size("r.rep"), 116u + 5u * count);

        ReplayHead head;
        std::deque<InputEvent> read{{99, 9}};  // events are appended to what is there
        ASSERT_EQ(ReadReplayFile("r.rep", &head, &read), ReplayStatus::kRead);
        EXPECT_EQ(head.version, 1020);
        EXPECT_EQ(head.record.score, -77);
        EXPECT_EQ(head.record.name[4], (NameChar{1, 1, 0}));
        EXPECT_EQ(head.record.activeLevel, 2);
        EXPECT_EQ(head.record.passiveLevel, 3);
        EXPECT_EQ(head.date.year, 2013);
        EXPECT_EQ(head.date.second, 7);
        EXPECT_EQ(head.seed, 8388606);
        EXPECT_EQ(head.eventCount, count);
        ASSERT_EQ(read.size(), 1u + count);
        read.pop_front();
        EXPECT_EQ(read, events);

        ReplayHead headOnly;
        EXPECT_EQ(ReadReplayFile("r.rep", &headOnly, nullptr), ReplayStatus::kRead);
        EXPECT_EQ(headOnly.seed, 8388606);
    }
}

// The bytes of a replay of wholeEvents events whose head promises storedCount, with extraBytes after them.
std::vector<uint8_t> ReplayWithCount(int32_t storedCount, int wholeEvents, int extraBytes) {
    std::filesystem::remove("b.rep");
    EXPECT_TRUE(WriteReplayFile("b.rep", SampleHead(), SampleEvents(wholeEvents)));
    const std::string written = WorkFolder::Read("b.rep");
    std::vector<uint8_t> bytes(written.begin(), written.end());
    const uint32_t count = static_cast<uint32_t>(storedCount) ^ ReplayHeaderMask;
    for (int i = 0; i < 4; ++i) bytes[112 + i] = static_cast<uint8_t>(count >> (8 * i));
    for (int i = 0; i < extraBytes; ++i) bytes.push_back(0xA7);
    return bytes;
}

// Broken files never make the reader read past the end or load more events than the bytes hold.
TEST_F(ReplayFileTest, BrokenFilesGiveBoundedResults) {
    const auto file = ReplayWithCount;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        ReplayStatus status;
        size_t events;
    };
    const std::vector<uint8_t> head = file(0, 0, 0);
    const Case cases[] = {
        {"empty file", {}, ReplayStatus::kShortHead, 0},
        {"100 bytes", std::vector<uint8_t>(head.begin(), head.begin() + 100), ReplayStatus::kShortHead, 0},
        {"115 bytes", std::vector<uint8_t>(head.begin(), head.begin() + 115), ReplayStatus::kShortHead, 0},
        {"head only, one event promised", file(1, 0, 0), ReplayStatus::kRead, 0},
        {"the largest count, three events", file(INT32_MAX, 3, 0), ReplayStatus::kRead, 3},
        {"a negative count", file(-5, 3, 0), ReplayStatus::kRead, 0},
        {"the lowest count", file(INT32_MIN, 3, 0), ReplayStatus::kRead, 0},
        {"a partial last event", file(4, 3, 3), ReplayStatus::kRead, 3},
        {"more events than promised", file(2, 3, 0), ReplayStatus::kRead, 2},
    };
    for (const Case& c : cases) {
        WorkFolder::Write("c.rep", c.bytes);
        ReplayHead read;
        std::deque<InputEvent> events;
        EXPECT_EQ(ReadReplayFile("c.rep", &read, &events), c.status) << c.what;
        EXPECT_EQ(events.size(), c.events) << c.what;
        if (c.status == ReplayStatus::kRead) {
            EXPECT_EQ(read.seed, 4242) << c.what;
        }
    }
    ReplayHead read;
    std::deque<InputEvent> events;
    EXPECT_EQ(ReadReplayFile("missing.rep", &read, &events), ReplayStatus::kMissing);
    EXPECT_TRUE(events.empty());
}

// A replay larger than the longest play could make is refused whole, head and events alike; one of exactly
// that size is read. The files are sparse: they take no room on the disk.
TEST_F(ReplayFileTest, AFileLargerThanAnyPlayIsRefusedWhole) {
    EXPECT_EQ(kReplayMaxFileSize, 129'600'121) << "the head and 1 + 5 x 24 x 60 x 60 x 60 events";
    struct Case {
        int64_t size;
        ReplayStatus status;
        size_t events;
    };
    for (const Case& c : {Case{kReplayMaxFileSize, ReplayStatus::kRead, 3},
                          Case{kReplayMaxFileSize + 1, ReplayStatus::kTooLarge, 0},
                          Case{int64_t{1} << 32, ReplayStatus::kTooLarge, 0}}) {
        WorkFolder::Write("big.rep", ReplayWithCount(3, 3, 0));
        fs::resize_file("big.rep", static_cast<uintmax_t>(c.size));
        ReplayHead head;
        std::deque<InputEvent> events;
        EXPECT_EQ(ReadReplayFile("big.rep", &head, &events), c.status) << c.size;
        EXPECT_EQ(events.size(), c.events) << c.size;
        EXPECT_EQ(ReadReplayFile("big.rep", &head, nullptr), c.status) << "the head alone, " << c.size;
    }
}

// The stored count is never taken for the number of events: a head that promises 2^31 - 1 of them (16 GiB
// as the reader keeps them) over three events is read in a child given 64 MiB of address space beyond what
// it holds, and memory follows the three.
TEST_F(ReplayFileTest, MemoryFollowsTheEventsReadNotTheStoredCount) {
    WorkFolder::Write("hostile.rep", ReplayWithCount(INT32_MAX, 3, 0));
    const ChildResult read = RunInChild(
        [] {
            std::ifstream statm("/proc/self/statm");
            rlim_t pages = 0;
            statm >> pages;
            const rlim_t room = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (rlim_t{64} << 20);
            const rlimit limit{room, room};
            ReplayHead head;
            std::deque<InputEvent> events;
            return setrlimit(RLIMIT_AS, &limit) == 0 &&
                   ReadReplayFile("hostile.rep", &head, &events) == ReplayStatus::kRead && events.size() == 3;
        },
        false);
    EXPECT_EQ(read, ChildResult::kTrue);
}

class SaveReplayTest : public RecordsTest {
protected:
    void SetUp() override {
        kit::HeadlessOptions options;
        options.startDate = kit::DateTimeRecord{2013, 3, 11, 9, 5, 7};
        kit::SetBackend(kit::MakeHeadlessBackend(std::move(options)));
        RecordsTest::SetUp();
    }
    void TearDown() override {
        RecordsTest::TearDown();
        kit::SetBackend(nullptr);
    }
};

bool SavePlay() {
    ScoreRecord record;
    record.score = 31337;
    return SaveReplay(1020, record, 77, SampleEvents(4));
}

// Expects path to hold the play SavePlay saves.
void ExpectThePlay(const std::string& path) {
    ReplayHead head;
    std::deque<InputEvent> events;
    ASSERT_EQ(ReadReplayFile(path, &head, &events), ReplayStatus::kRead) << path;
    EXPECT_EQ(head.version, 1020) << path;
    EXPECT_EQ(head.record.score, 31337) << path;
    EXPECT_EQ(head.date.minute, 5) << path;
    EXPECT_EQ(head.seed, 77) << path;
    EXPECT_EQ(events, SampleEvents(4)) << path;
}

TEST_F(SaveReplayTest, ASaveIsNamedAfterTheDateAndHoldsThePlay) {
    std::filesystem::create_directory("replay");
    ASSERT_TRUE(SavePlay());
    ExpectThePlay(kSavedName);
    EXPECT_EQ(LogCount(kCannotSave), 0);
}

// A replay is made as fopen makes a file, readable and writable by all less the player's umask, and no save,
// on the first name or a later one, keeps the file open: over a long session each would hold a descriptor.
TEST_F(SaveReplayTest, ASaveTakesTheUmaskAndKeepsNoFileOpen) {
    std::filesystem::create_directory("replay");
    int number = 0;
    for (const mode_t mask : {mode_t{0}, mode_t{022}, mode_t{077}}) {
        const int before = OpenDescriptors();
        const mode_t kept = umask(mask);
        EXPECT_TRUE(SavePlay()) << std::oct << mask;
        umask(kept);
        EXPECT_EQ(OpenDescriptors(), before) << std::oct << mask;
        struct stat info;
        ASSERT_EQ(stat(ReplayFileName(kit::DateTimeRecord{2013, 3, 11, 9, 5, 7}, ++number).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0666 & ~mask) << std::oct << mask;
    }
}

// Whatever stands at the replay's name is left as it was, never written through and never waited on: the
// save takes the next name. Each save runs in a child, which is stopped should it wait.
TEST_F(SaveReplayTest, WhateverStandsAtTheNameIsLeftAloneAndTheSaveTakesTheNextName) {
    struct Case {
        const char* what;
        void (*arrange)();
        bool (*untouched)();
    };
    const Case cases[] = {
        {"an earlier save of the same second", [] { WorkFolder::Write(kSavedName, {'e', 'a', 'r', 'l', 'y'}); },
         [] { return WorkFolder::Read(kSavedName) == "early"; }},
        {"a link to a file elsewhere",
         [] {
             WorkFolder::Write("elsewhere.bin", {'k', 'e', 'e', 'p'});
             fs::create_symlink("../elsewhere.bin", kSavedName);
         },
         [] { return WorkFolder::Read("elsewhere.bin") == "keep" && fs::is_symlink(kSavedName); }},
        {"a link to nothing", [] { fs::create_symlink("../made.bin", kSavedName); },
         [] { return !fs::exists(fs::symlink_status("made.bin")) && fs::is_symlink(kSavedName); }},
        {"a pipe", [] { ASSERT_EQ(mkfifo(kSavedName, 0600), 0); },
         [] { return fs::is_fifo(fs::symlink_status(kSavedName)); }},
        {"a folder", [] { fs::create_directory(kSavedName); },
         [] { return fs::is_directory(fs::symlink_status(kSavedName)) && fs::is_empty(kSavedName); }},
    };
    for (const Case& c : cases) {
        fs::remove_all("replay");
        fs::create_directory("replay");
        c.arrange();
        EXPECT_EQ(RunInChild(SavePlay, false, 5), ChildResult::kTrue) << c.what;
        EXPECT_TRUE(c.untouched()) << c.what;
        ExpectThePlay("replay/20130311090507_2.rep");
    }
    EXPECT_EQ(LogCount(kCannotSave), 0);
}

// The names are tried in turn up to the last; when every one is taken the save fails, touches none of them
// and says why.
TEST_F(SaveReplayTest, WhenEveryNameIsTakenTheSaveFailsAndSaysWhy) {
    const kit::DateTimeRecord date{2013, 3, 11, 9, 5, 7};
    constexpr int kFree = kReplayNamesTried;  // only the last is free
    fs::create_directory("replay");
    for (int number = 1; number <= kReplayNamesTried; ++number) {
        if (number != kFree) WorkFolder::Write(ReplayFileName(date, number), {'x'});
    }
    ASSERT_TRUE(SavePlay());
    ExpectThePlay(ReplayFileName(date, kFree));

    EXPECT_FALSE(SavePlay());
    EXPECT_EQ(LogCount(kCannotSave), 1);
    EXPECT_EQ(LogCount(kNoFreeName), 1);
    EXPECT_EQ(LogCount("replay/20130311090507.rep から replay/20130311090507_99.rep まで"), 1);
    for (int number = 1; number <= kReplayNamesTried; ++number) {
        if (number != kFree) {
            EXPECT_EQ(WorkFolder::Read(ReplayFileName(date, number)), "x") << number;
        }
    }
    EXPECT_EQ(std::distance(fs::directory_iterator("replay"), fs::directory_iterator()), kReplayNamesTried);
}

// Without the folder, or when the disk fills, nothing is left behind and the log says so.
TEST_F(SaveReplayTest, AFailedSaveLeavesNoFileAndSaysSo) {
    EXPECT_FALSE(SaveReplay(1020, ScoreRecord{}, 1, SampleEvents(2)));
    EXPECT_EQ(LogCount(kCannotSave), 1);

    std::filesystem::create_directory("replay");
    const ChildResult saved = RunInChild(  // no file of the child may grow past 2 KiB
        [] {
            const rlimit limit{2048, 2048};
            signal(SIGXFSZ, SIG_IGN);
            return setrlimit(RLIMIT_FSIZE, &limit) == 0 && SaveReplay(1020, ScoreRecord{}, 1, SampleEvents(1000));
        },
        false);
    EXPECT_EQ(saved, ChildResult::kFalse);
    EXPECT_EQ(LogCount(kCannotSave), 2);
    EXPECT_TRUE(fs::is_empty("replay"));
}

}  // namespace

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frontend/records/score_file.h"
#include "frontend/records/score_rank.h"
#include "tests/frontend/records/records_fixture.h"
#include "tests/frontend/records/score_tables.h"
#include "tests/kit/system/child_process.h"
#include "tests/kit/system/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// What happens while a save syncs its file, as a slow disk or another save would have it: each sync of this
// test program runs the hook first, when one is set. Every sync is then the system's own.
std::function<void()> g_onSync;

}  // namespace

extern "C" int fsync(int fd) {
    if (g_onSync) g_onSync();
    return static_cast<int>(syscall(SYS_fsync, fd));
}

namespace {

constexpr char kUnreadableSaid[] = "score.dat is there but cannot be read";
constexpr char kAddedOnDisk[] = "score.dat changed since it was read";

using ScoreSaveTest = RecordsTest;

ScoreRecord Entry(int64_t score, NameChar first) {
    ScoreRecord record;
    record.score = score;
    record.name[0] = first;
    record.activeLevel = 3;
    record.passiveLevel = 4;
    return record;
}

// The table with the record put in at rank by hand.
Table With(Table table, const ScoreRecord& record, int rank) {
    for (int k = kScoreEntries - 1; k > rank; --k) table[k] = table[k - 1];
    table[rank] = record;
    return table;
}

Table ReadBack() {
    Table table;
    EXPECT_EQ(ReadScoreFile(table), ScoreFileStatus::kRead);
    return table;
}

// The game's way through a play: the title reads the table, name entry puts the record in, then saves.
bool PlayAndSave(const ScoreRecord& record, ScoreFileStatus* read) {
    Table table;
    *read = ReadScoreFile(table);
    const Table tableRead = table;
    InsertScoreRecord(table, record, ScoreRank(table, record.score));
    return SaveScoreTable(table, tableRead, &record);
}

// Whatever is at the table's name, the save writes no file but the table's own: never a link's target,
// never a file that has other names, never over a file it cannot read (whose entries it could neither keep
// nor show). Each play runs in a child as an ordinary user, for whom permissions hold.
TEST_F(ScoreSaveTest, WhatIsAtTheNameDecidesTheReadAndTheSaveAndNoOtherFileIsWritten) {
    const std::optional<PlainUser> user = FindPlainUser();
    if (!user) GTEST_SKIP() << "root finds no ordinary user to run as";
    TempFolder outside;  // the targets of links, away from the game's folder
    ASSERT_EQ(chmod(outside.Path().c_str(), 0755), 0);
    const std::string victim = outside / "victim";
    const std::string nothing = outside / "nothing";
    const std::vector<uint8_t> victimBytes = StoredBytes(SampleTable());

    struct Case {
        const char* what;
        void (*plant)(const std::string& target);  // at "score.dat"
        mode_t folderMode;
        ScoreFileStatus read;
        bool saved;
        fs::file_type after;  // at "score.dat"
        bool rootOnly;        // another user's file
    };
    const auto table = [](const std::string&) { WorkFolder::Write(kScoreFileName, StoredBytes(SampleTable())); };
    const auto linkTo = [](const std::string& target) { fs::create_symlink(target, kScoreFileName); };
    const auto secondName = [](const std::string& target) { fs::create_hard_link(target, kScoreFileName); };
    const auto writeOnly = [](const std::string&) {
        WorkFolder::Write(kScoreFileName, StoredBytes(SampleTable()));
        ASSERT_EQ(chmod(kScoreFileName, 0200), 0);
    };
    const auto pipe = [](const std::string&) { ASSERT_EQ(mkfifo(kScoreFileName, 0666), 0); };
    using enum ScoreFileStatus;
    using fs::file_type;
    const Case cases[] = {
        {"table", table, 0777, kRead, true, file_type::regular, false},
        {"table, closed folder", table, 0555, kRead, true, file_type::regular, false},
        {"link to a table outside", linkTo, 0777, kRead, true, file_type::regular, false},
        {"link to a table outside, closed folder", linkTo, 0555, kRead, false, file_type::symlink, false},
        {"second name of a table outside", secondName, 0777, kRead, true, file_type::regular, false},
        {"second name of a table outside, closed folder", secondName, 0555, kRead, false, file_type::regular, false},
        {"link to nothing", linkTo, 0777, kMissing, true, file_type::regular, false},
        {"link to nothing, closed folder", linkTo, 0555, kMissing, false, file_type::symlink, false},
        {"write-only table", writeOnly, 0777, kUnreadable, false, file_type::regular, false},
        {"write-only table, closed folder", writeOnly, 0555, kUnreadable, false, file_type::regular, false},
        {"another user's table others may only write", table, 0777, kUnreadable, false, file_type::regular, true},
        {"pipe", pipe, 0777, kUnreadable, false, file_type::fifo, false},
    };
    const std::string folder = fs::current_path().string();
    const ScoreRecord record = Entry(8999999999LL, NameChar{2, 2, 0});  // takes entry 1 of the sample table
    for (const Case& c : cases) {
        if (c.rootOnly && geteuid() != 0) continue;
        kit::LogOpen();
        fs::remove(kScoreFileName);
        WorkFolder::Write(victim, victimBytes);
        ASSERT_EQ(chown(victim.c_str(), user->uid, user->gid), 0);
        const bool toNothing = std::string(c.what).find("nothing") != std::string::npos;
        c.plant(toNothing ? nothing : victim);
        if (c.rootOnly) {
            ASSERT_EQ(chmod(kScoreFileName, 0622), 0);
        } else if (!fs::is_symlink(kScoreFileName)) {
            ASSERT_EQ(chown(kScoreFileName, user->uid, user->gid), 0);
        }
        const std::vector<uint8_t> before = c.after == file_type::regular ? Bytes(kScoreFileName) : std::vector<uint8_t>{};

        ASSERT_EQ(chmod(folder.c_str(), c.folderMode), 0);
        const ScoreFileStatus expected = c.read;
        const bool saved = c.saved;
        const ChildResult result = RunInChild(
            [&] {
                ScoreFileStatus read;
                return PlayAndSave(record, &read) == saved && read == expected;
            },
            true);
        ASSERT_EQ(chmod(folder.c_str(), 0700), 0);
        if (result == ChildResult::kNoPlainUser) GTEST_SKIP() << "the child could not become an ordinary user";

        EXPECT_EQ(result, ChildResult::kTrue) << c.what;
        EXPECT_EQ(fs::symlink_status(kScoreFileName).type(), c.after) << c.what;
        EXPECT_EQ(Bytes(victim), victimBytes) << c.what;
        EXPECT_FALSE(fs::exists(fs::symlink_status(nothing))) << c.what;
        EXPECT_EQ(NamesStartingWith("score.dat.tmp"), 0) << c.what;
        if (c.saved) {
            const Table start = c.read == kRead ? SampleTable() : DefaultTable();
            EXPECT_TRUE(SameTables(ReadBack(), With(start, record, c.read == kRead ? 1 : 0))) << c.what;
        } else if (c.after == file_type::regular) {
            EXPECT_EQ(Bytes(kScoreFileName), before) << c.what;
        }
        EXPECT_EQ(LogCount(kUnreadableSaid), c.read == kUnreadable ? 1 : 0) << c.what << ": said once, at the read";
        EXPECT_EQ(LogCount(kCannotSave), c.saved ? 0 : 1) << c.what;
    }
}

// The table on disk may have changed since the title read it: another instance saved a play, or the
// player put an older table back. The new entry goes into the table as it stands on disk, so that no
// entry of either is lost; a table the reader refuses is kept beside it as ever. The table the ranking
// shows is the one saved.
TEST_F(ScoreSaveTest, ATableChangedOnDiskSinceItWasReadTakesTheNewEntryInstead) {
    const ScoreRecord ours = Entry(47500, NameChar{1, 2, 0});
    const ScoreRecord theirs = Entry(30500, NameChar{2, 3, 0});
    const Table read = DefaultTable();
    const Table sample = SampleTable();
    const ScoreRecord oursInSample = Entry(sample[3].score, NameChar{1, 2, 0});  // above its equal, entry 3
    const ScoreRecord equalsTheLast = Entry(sample[kScoreEntries - 1].score, NameChar{3, 1, 0});
    const ScoreRecord belowTheLast = Entry(sample[kScoreEntries - 1].score - 1, NameChar{3, 2, 0});
    struct Case {
        const char* what;
        std::optional<std::vector<uint8_t>> onDisk;  // nothing: no file
        const ScoreRecord* added;
        Table saved;
        const char* said;  // null: nothing said but the copy's name
        bool untouched = false;  // the file found is kept byte for byte
    };
    const Case cases[] = {
        {"unchanged", StoredBytes(read), &ours, With(read, ours, 1), nullptr},
        {"another instance saved", StoredBytes(With(read, theirs, 18)), &ours, With(With(read, theirs, 18), ours, 1),
         "the new entry is put into the table found there"},
        {"an older table put back", StoredBytes(sample), &oursInSample, With(sample, oursInSample, 3),
         "the new entry is put into the table found there"},
        {"removed", std::nullopt, &ours, With(read, ours, 1), nullptr},
        {"refused", FlippedBytes(sample), &ours, With(read, ours, 1), nullptr},
        {"not ranked, another instance saved", StoredBytes(With(read, theirs, 18)), nullptr,
         With(read, theirs, 18), "the table found there is kept", true},
        {"equal to the last entry of the table put back", StoredBytes(sample), &equalsTheLast,
         With(sample, equalsTheLast, kScoreEntries - 1), "the new entry is put into the table found there"},
        {"below the last entry of the table put back", StoredBytes(sample), &belowTheLast, sample,
         "the new entry does not rank in the table found there, which is kept as it is", true},
    };
    for (const Case& c : cases) {
        kit::LogOpen();
        fs::remove(kScoreFileName);
        fs::remove("score.dat.refused");
        if (c.onDisk) WorkFolder::Write(kScoreFileName, *c.onDisk);
        Table table = read;
        if (c.added) InsertScoreRecord(table, *c.added, ScoreRank(read, c.added->score));
        EXPECT_TRUE(SaveScoreTable(table, read, c.added)) << c.what;
        EXPECT_TRUE(SameTables(ReadBack(), c.saved)) << c.what;
        EXPECT_TRUE(SameTables(table, c.saved)) << c.what << ": the table shown is the one saved";
        EXPECT_EQ(LogCount(kAddedOnDisk), c.said ? 1 : 0) << c.what;
        if (c.said) {
            EXPECT_EQ(LogCount(c.said), 1) << c.what;
        }
        EXPECT_EQ(fs::exists("score.dat.refused"), c.onDisk == FlippedBytes(sample)) << c.what;
        if (c.untouched) {
            EXPECT_EQ(Bytes(kScoreFileName), *c.onDisk) << c.what;
        }
    }

    // A save that fails tells of no table found there: nothing was put into it.
    kit::LogOpen();
    WorkFolder::Write(kScoreFileName, StoredBytes(With(read, theirs, 18)));
    ASSERT_EQ(chmod(kScoreFileName, 0444), 0);  // the player's read-only table is not replaced
    Table table = With(read, ours, 1);
    EXPECT_FALSE(SaveScoreTable(table, read, &ours));
    EXPECT_EQ(LogCount(kCannotSave), 1);
    EXPECT_EQ(LogCount(kAddedOnDisk), 0);
}

// A save whose disk takes longer than the lock's longest wait: a second instance waits for it in vain and
// saves without the lock. Neither takes the other's temporary file, and the slow one, finding the table
// replaced when its own write is done, puts its entry into the new table: both entries are kept.
TEST_F(ScoreSaveTest, ASaveOnASlowDiskAndOneThatStoppedWaitingForItBothKeepTheirEntries) {
    const Table tableRead = DefaultTable();
    ASSERT_TRUE(WriteScoreFile(tableRead));
    const ScoreRecord slowEntry = Entry(100001, NameChar{1, 1, 0});
    const ScoreRecord ourEntry = Entry(100000, NameChar{2, 1, 0});
    int entered[2];
    int released[2];
    ASSERT_EQ(pipe(entered), 0);
    ASSERT_EQ(pipe(released), 0);
    const pid_t slow = fork();
    ASSERT_GE(slow, 0);
    if (slow == 0) {
        alarm(30);
        close(entered[0]);
        close(released[1]);
        g_onSync = [enteredEnd = entered[1], releasedEnd = released[0]] {
            // The first sync says so, then waits until the test lets it go.
            const int sayEntered = enteredEnd;
            const int waitForRelease = releasedEnd;
            g_onSync = nullptr;  // ends this hook: only what was copied out of it is used below
            char byte = 0;
            if (write(sayEntered, &byte, 1) != 1) return;
            while (read(waitForRelease, &byte, 1) > 0) {
            }
        };
        Table table = tableRead;
        InsertScoreRecord(table, slowEntry, 0);
        _exit(SaveScoreTable(table, tableRead, &slowEntry) ? 0 : 1);
    }
    close(entered[1]);
    close(released[0]);
    char byte;
    ASSERT_EQ(read(entered[0], &byte, 1), 1) << "the slow save never reached its sync";
    close(entered[0]);

    Table table = tableRead;
    InsertScoreRecord(table, ourEntry, 0);
    EXPECT_TRUE(SaveScoreTable(table, tableRead, &ourEntry));
    EXPECT_EQ(LogCount("score.dat is saved without the lock on its folder"), 1);
    close(released[1]);
    int status = 0;
    ASSERT_EQ(waitpid(slow, &status, 0), slow);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the slow save failed";

    const Table saved = ReadBack();
    EXPECT_EQ(saved[0].score, slowEntry.score);
    EXPECT_EQ(saved[0].name[0], slowEntry.name[0]);
    EXPECT_EQ(saved[1].score, ourEntry.score);
    EXPECT_EQ(saved[1].name[0], ourEntry.name[0]);
    EXPECT_EQ(saved[2].score, 48000);
    EXPECT_EQ(LogCount("the new entry is put into the table found there"), 1);
    EXPECT_EQ(LogCount(kCannotSave), 0);
    EXPECT_EQ(NamesStartingWith("score.dat.tmp"), 0);
}

// A table that another save replaces every time, between this save's read and its replace, is not written
// over: after 5 tries the save gives up and says why, and leaves no temporary file.
TEST_F(ScoreSaveTest, ASaveThatFindsTheTableReplacedEveryTimeGivesUpAndSaysWhy) {
    const Table tableRead = DefaultTable();
    ASSERT_TRUE(WriteScoreFile(tableRead));
    int replaced = 0;
    g_onSync = [&] {
        ++replaced;
        WorkFolder::Write(kScoreFileName, StoredBytes(With(tableRead, Entry(200000 + replaced, NameChar{1, 1, 0}), 0)));
    };
    const ScoreRecord ours = Entry(100000, NameChar{2, 1, 0});
    Table table = With(tableRead, ours, 0);
    const bool saved = SaveScoreTable(table, tableRead, &ours);
    g_onSync = nullptr;
    EXPECT_FALSE(saved);
    EXPECT_EQ(replaced, 5);
    EXPECT_EQ(ReadBack()[0].score, 200005);
    EXPECT_TRUE(SameTables(table, With(tableRead, ours, 0))) << "the table shown is the one the play left";
    EXPECT_EQ(LogCount("changed each time, 5 times, between its read and its save"), 1);
    EXPECT_EQ(LogCount(kCannotSave), 1);
    EXPECT_EQ(NamesStartingWith("score.dat.tmp"), 0);
}

// Instances that finish a play at the same moment, each from the table read at its start, keep every
// entry: each save reads, adds and writes while the others wait.
TEST_F(ScoreSaveTest, InstancesSavingAtOnceKeepEveryEntry) {
    constexpr int kInstances = 4;
    const Table tableRead = DefaultTable();
    ASSERT_TRUE(WriteScoreFile(tableRead));
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < kInstances; ++i) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            alarm(10);
            close(start[1]);
            char go;
            if (read(start[0], &go, 1) != 0) _exit(2);  // all start once the pipe is closed
            const ScoreRecord ours = Entry(100000 + i, NameChar{1 + i, 1, 0});
            Table table = tableRead;
            InsertScoreRecord(table, ours, 0);
            _exit(SaveScoreTable(table, tableRead, &ours) ? 0 : 1);
        }
        children.push_back(child);
    }
    close(start[0]);
    close(start[1]);
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const Table saved = ReadBack();
    for (int i = 0; i < kInstances; ++i) {
        EXPECT_EQ(saved[i].score, 100000 + kInstances - 1 - i) << "entry " << i;
        EXPECT_EQ(saved[i].name[0], (NameChar{kInstances - i, 1, 0})) << "entry " << i;
    }
    EXPECT_EQ(saved[kInstances].score, 48000);
}

}  // namespace

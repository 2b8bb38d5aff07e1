#include "frontend/records/score_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <array>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "frontend/records/record_keys.h"
#include "frontend/records/score_record_form.h"
#include "framework/public_data/public_data.h"
#include "tests/frontend/records/records_fixture.h"
#include "tests/frontend/records/score_tables.h"
#include "tests/frontend/records/refused_calls.h"
#include "tests/kit/system/child_process.h"

namespace {

static_assert(kScoreEntries == PublicData::kScoreTableSize);

using ScoreFileTest = RecordsTest;

TEST_F(ScoreFileTest, TheBuiltInTableCountsDownFrom48000WithVorlaInEveryEntry) {
    const Table table = DefaultTable();
    const NameChar vorla[] = {{4, 3, 0}, {6, 2, 0}, {9, 2, 0}, {3, 2, 0}, {1, 1, 0}};
    for (int k = 0; k < kScoreEntries; ++k) {
        EXPECT_EQ(table[k].score, 48000 - 1000 * k);
        EXPECT_EQ(table[k].activeLevel, 48 - k);
        EXPECT_EQ(table[k].passiveLevel, 48 - k);
        for (int i = 0; i < ScoreRecord::kNameLength; ++i) EXPECT_EQ(table[k].name[i], vorla[i]);
    }
}

TEST_F(ScoreFileTest, ATableWrittenAndReadBackIsTheSameAnd3840BytesWithZeroReservedWords) {
    const Table written = SampleTable();
    ASSERT_TRUE(WriteScoreFile(written));
    const std::vector<uint8_t> bytes = Bytes(kScoreFileName);
    ASSERT_EQ(bytes.size(), 3840u);
    for (int k = 0; k < kScoreEntries; ++k) {
        for (int i = 76; i < 80; ++i) EXPECT_EQ(bytes[k * 80 + i], 0) << "record " << k;
    }
    EXPECT_EQ(bytes, StoredBytes(written));
    EXPECT_FALSE(std::filesystem::exists("score.dat.tmp"));

    Table read = DefaultTable();
    EXPECT_EQ(ReadScoreFile(read), ScoreFileStatus::kRead);
    EXPECT_TRUE(SameTables(read, written));
}

// A table of zeros stores its record's key in every field (the score's sign-extended), the reserved word 0:
// the bytes of records at both ends of the file, known in advance, for the writer and StoredBytes alike.
TEST_F(ScoreFileTest, AZeroTableStoresEachRecordsKnownKeyInEveryField) {
    const Table zeros{};
    ASSERT_TRUE(WriteScoreFile(zeros));
    const std::vector<uint8_t> bytes = Bytes(kScoreFileName);
    ASSERT_EQ(bytes.size(), 3840u);
    EXPECT_EQ(StoredBytes(zeros), bytes);
    struct Case {
        int record;
        const char* score;
        const char* word;
    };
    const Case cases[] = {{0, "e917a3c5ffffffff", "e917a3c5"},
                          {1, "7c670ef3ffffffff", "7c670ef3"},
                          {47, "e6b3561c00000000", "e6b3561c"}};
    for (const Case& c : cases) {
        const auto record = bytes.begin() + c.record * 80;
        EXPECT_EQ(std::vector<uint8_t>(record, record + 8), FromHex(c.score)) << "record " << c.record;
        for (int at = 8; at < 76; at += 4) {
            EXPECT_EQ(std::vector<uint8_t>(record + at, record + at + 4), FromHex(c.word))
                << "record " << c.record << ", byte " << at;
        }
        EXPECT_EQ(std::vector<uint8_t>(record + 76, record + 80), FromHex("00000000")) << "record " << c.record;
    }
}

// Only a whole table is taken; a longer file is read from its first 3840 bytes. A file cut short is
// reported as a damaged one is; an empty one holds nothing to report.
TEST_F(ScoreFileTest, TheFileSizeDecidesBetweenTheFileAndTheBuiltInTable) {
    const Table sample = SampleTable();
    const std::vector<uint8_t> whole = StoredBytes(sample);
    struct Case {
        size_t size;
        ScoreFileStatus status;
        bool reported;
    };
    for (const Case c : {Case{0, ScoreFileStatus::kShort, false}, Case{1, ScoreFileStatus::kShort, true},
                         Case{80, ScoreFileStatus::kShort, true}, Case{3839, ScoreFileStatus::kShort, true},
                         Case{3840, ScoreFileStatus::kRead, false}, Case{3841, ScoreFileStatus::kRead, false},
                         Case{8000, ScoreFileStatus::kRead, false}}) {
        kit::LogOpen();  // a fresh log, in which a report may stand once again
        std::vector<uint8_t> bytes = whole;
        bytes.resize(c.size, 0xEE);
        WorkFolder::Write(kScoreFileName, bytes);
        Table read = sample;
        read[3].score = 1;
        EXPECT_EQ(ReadScoreFile(read), c.status) << c.size;
        EXPECT_TRUE(SameTables(read, c.status == ScoreFileStatus::kRead ? sample : DefaultTable())) << c.size;
        EXPECT_EQ(ReadScoreFile(read), c.status) << c.size;
        EXPECT_EQ(LogCount(kDamaged), c.reported ? 1 : 0) << c.size;
        EXPECT_EQ(LogCount("Caution!!"), LogCount(kDamaged)) << c.size;
    }
    std::filesystem::remove(kScoreFileName);
    Table read = sample;
    EXPECT_EQ(ReadScoreFile(read), ScoreFileStatus::kMissing);
    EXPECT_TRUE(SameTables(read, DefaultTable()));
    EXPECT_EQ(LogCount("Caution!!"), 0) << "a missing table is no fault worth a message";
}

// Only a regular file is a table: a pipe would block the title for ever and a device would give
// endless bytes. Each read runs in a child process, so that one that blocks fails the test. Something is
// there all the same, which the player is told of, and none of them is replaced by a save.
TEST_F(ScoreFileTest, APipeAFolderOrADeviceNamedLikeTheTableIsNotRead) {
    struct Case {
        const char* what;
        void (*make)();
    };
    const Case cases[] = {
        {"pipe", [] { ASSERT_EQ(mkfifo(kScoreFileName, 0644), 0); }},
        {"folder", [] { std::filesystem::create_directory(kScoreFileName); }},
        {"device", [] { std::filesystem::create_symlink("/dev/zero", kScoreFileName); }},
    };
    for (const Case& c : cases) {
        kit::LogOpen();
        c.make();
        const std::filesystem::file_type type = std::filesystem::symlink_status(kScoreFileName).type();
        const ChildResult read = RunInChild(
            [] {
                Table table = SampleTable();
                return ReadScoreFile(table) == ScoreFileStatus::kUnreadable && SameTables(table, DefaultTable());
            },
            false);
        EXPECT_EQ(read, ChildResult::kTrue) << c.what;
        EXPECT_EQ(LogCount("score.dat is there but cannot be read"), 1) << c.what << ": the read says so";
        EXPECT_FALSE(WriteScoreFile(SampleTable())) << c.what;
        EXPECT_EQ(std::filesystem::symlink_status(kScoreFileName).type(), type) << c.what;
        EXPECT_FALSE(std::filesystem::exists("score.dat.tmp")) << c.what;
        std::filesystem::remove(kScoreFileName);
    }
}

// Values our writer never makes would reach the number and letter drawing unchecked: the whole file is
// refused and the built-in table used, with one line in the log for the run, however often the title
// reads the table again.
TEST_F(ScoreFileTest, ARecordOurWriterNeverMakesRefusesTheWholeFile) {
    struct Case {
        const char* what;
        void (*damage)(ScoreRecord&);
    };
    const Case cases[] = {
        {"negative score", [](ScoreRecord& r) { r.score = -1; }},
        {"negative active level", [](ScoreRecord& r) { r.activeLevel = -5; }},
        {"negative passive level", [](ScoreRecord& r) { r.passiveLevel = INT32_MIN; }},
        {"column off the grid", [](ScoreRecord& r) { r.name[2] = NameChar{12, 1, 0}; }},
        {"the first column past the grid", [](ScoreRecord& r) { r.name[1] = NameChar{10, 2, 0}; }},
        {"negative column", [](ScoreRecord& r) { r.name[0] = NameChar{-3, 1, 0}; }},
        {"row off the grid", [](ScoreRecord& r) { r.name[4] = NameChar{3, 4, 0}; }},
        {"row 0 under a letter", [](ScoreRecord& r) { r.name[1] = NameChar{3, 0, 0}; }},
        {"another page", [](ScoreRecord& r) { r.name[3] = NameChar{3, 2, 1}; }},
        {"the END button", [](ScoreRecord& r) { r.name[0] = NameChar{9, 3, 0}; }},
    };
    for (const Case& c : cases) {
        Table damaged = SampleTable();
        c.damage(damaged[47]);
        WorkFolder::Write(kScoreFileName, StoredBytes(damaged));
        Table read = SampleTable();
        EXPECT_EQ(ReadScoreFile(read), ScoreFileStatus::kDamaged) << c.what;
        EXPECT_TRUE(SameTables(read, DefaultTable())) << c.what;
        EXPECT_EQ(LogCount(kDamaged), 1) << c.what;
    }

    // Foreign constants: every field turns to noise.
    std::vector<uint8_t> foreign = StoredBytes(SampleTable());
    for (uint8_t& byte : foreign) byte ^= 0x5C;
    WorkFolder::Write(kScoreFileName, foreign);
    Table read = SampleTable();
    EXPECT_EQ(ReadScoreFile(read), ScoreFileStatus::kDamaged);
    EXPECT_TRUE(SameTables(read, DefaultTable()));

    // The edges of what is sound stay readable: zero scores and levels, empty cells, the last letter.
    Table edges = SampleTable();
    edges[5].score = 0;
    edges[5].activeLevel = 0;
    edges[5].name[0] = NameChar{};
    edges[5].name[1] = NameChar{8, 3, 0};
    edges[5].name[2] = NameChar{9, 2, 0};
    WorkFolder::Write(kScoreFileName, StoredBytes(edges));
    EXPECT_EQ(ReadScoreFile(read), ScoreFileStatus::kRead);
    EXPECT_TRUE(SameTables(read, edges));
}

// The old table survives every failure of a rewrite: the temporary file cannot be made, the disk fills
// while it is written, or a folder stands where the table should go. The failure is logged, never silent.
TEST_F(ScoreFileTest, AFailedRewriteKeepsTheOldFileAndSaysSo) {
    const Table old = SampleTable();
    ASSERT_TRUE(WriteScoreFile(old));
    const std::vector<uint8_t> oldBytes = Bytes(kScoreFileName);

    struct Case {
        const char* what;
        bool (*arrangeAndWrite)();
        void (*tidy)();
    };
    const Case cases[] = {
        {"temporary cannot be made",
         [] { return RunInChild([] { return RefuseNewFiles() && WriteScoreFile(DefaultTable()); }, false) != ChildResult::kFalse; },
         [] {}},
        {"disk full",  // no file of the child may grow past 2 KiB
         [] {
             return RunInChild(
                        [] {
                            const rlimit limit{2048, 2048};
                            signal(SIGXFSZ, SIG_IGN);
                            return setrlimit(RLIMIT_FSIZE, &limit) == 0 && WriteScoreFile(DefaultTable());
                        },
                        false) != ChildResult::kFalse;
         },
         [] {}},
    };
    int lines = 0;
    for (const Case& c : cases) {
        EXPECT_FALSE(c.arrangeAndWrite()) << c.what;
        EXPECT_EQ(Bytes(kScoreFileName), oldBytes) << c.what;
        EXPECT_EQ(LogCount(kCannotSave), ++lines) << c.what;
        c.tidy();
        EXPECT_EQ(NamesStartingWith("score.dat.tmp"), 0) << c.what;
    }

    // "score.dat" is a folder (with something in it): it is not replaced, the folder is left alone.
    std::filesystem::rename(kScoreFileName, "old.dat");
    std::filesystem::create_directories("score.dat/keep");
    EXPECT_FALSE(WriteScoreFile(DefaultTable()));
    EXPECT_TRUE(std::filesystem::is_directory("score.dat/keep"));
    EXPECT_EQ(NamesStartingWith("score.dat.tmp"), 0);
    EXPECT_EQ(LogCount(kCannotSave), ++lines);

    // No table saved yet, and the temporary cannot be made: nothing is put in the table's place.
    std::filesystem::remove_all(kScoreFileName);
    EXPECT_EQ(RunInChild([] { return RefuseNewFiles() && WriteScoreFile(DefaultTable()); }, false), ChildResult::kFalse);
    EXPECT_FALSE(std::filesystem::exists(kScoreFileName));
    EXPECT_EQ(LogCount(kCannotSave), ++lines);
}

// One flipped bit or a cut-short file makes the reader refuse the whole table, yet the player's entries
// are still in it: before the first write over it the file is kept beside it under a name that says
// so, never over an older copy, and the log names the copy. An empty file holds nothing to keep.
TEST_F(ScoreFileTest, ARefusedTableIsKeptBesideItBeforeItIsFirstWrittenOver) {
    std::vector<uint8_t> cut = StoredBytes(SampleTable());
    cut.resize((kScoreEntries - 1) * kRecordFileSize);
    const std::string older[] = {"score.dat.refused", "score.dat.refused.2"};
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int olderCopies;
        const char* keptAs;  // null: nothing is kept
    };
    const Case cases[] = {
        {"one flipped bit", FlippedBytes(SampleTable()), 0, "score.dat.refused"},
        {"cut short", cut, 1, "score.dat.refused.2"},
        {"two older copies", FlippedBytes(DefaultTable()), 2, "score.dat.refused.3"},
        {"empty", {}, 0, nullptr},
    };
    for (const Case& c : cases) {
        for (const auto& entry : std::filesystem::directory_iterator(".")) {
            if (entry.path().filename().string().rfind("score.dat.refused", 0) == 0) std::filesystem::remove(entry);
        }
        for (int i = 0; i < c.olderCopies; ++i) WorkFolder::Write(older[i], {static_cast<uint8_t>(i)});
        WorkFolder::Write(kScoreFileName, c.bytes);

        Table read;
        EXPECT_NE(ReadScoreFile(read), ScoreFileStatus::kRead) << c.what;  // the title's read
        EXPECT_TRUE(WriteScoreFile(SampleTable())) << c.what;
        EXPECT_TRUE(WriteScoreFile(SampleTable())) << c.what;  // the table is sound now: nothing more is kept
        EXPECT_EQ(Bytes(kScoreFileName), StoredBytes(SampleTable())) << c.what;
        for (int i = 0; i < c.olderCopies; ++i) EXPECT_EQ(Bytes(older[i]), std::vector<uint8_t>{uint8_t(i)}) << c.what;
        EXPECT_EQ(NamesStartingWith("score.dat.refused"), c.olderCopies + (c.keptAs ? 1 : 0)) << c.what;
        if (c.keptAs) {
            EXPECT_EQ(Bytes(c.keptAs), c.bytes) << c.what;
            EXPECT_EQ(LogCount(std::string("kept as ") + c.keptAs + " "), 1) << c.what;
        }
    }
}

// A refused file of any size is kept at once, by a second name of the same file: nothing is copied while
// the folder is locked. Where the file system has no second names, a file far larger than any table is not
// copied either: it stays as it is, unsaved over, and the log says why.
TEST_F(ScoreFileTest, AHugeRefusedTableIsKeptByASecondNameOrLeftAsItIs) {
    constexpr off_t kHuge = off_t{1} << 31;
    const auto plant = [] {
        WorkFolder::Write(kScoreFileName, FlippedBytes(SampleTable()));
        ASSERT_EQ(truncate(kScoreFileName, kHuge), 0);  // sparse: neither disk nor time is spent on it
    };
    plant();
    const ino_t huge = InodeOf(kScoreFileName);
    EXPECT_EQ(RunInChild([] { return RefuseHardLinks() && WriteScoreFile(DefaultTable()); }, false),
              ChildResult::kFalse);
    EXPECT_EQ(InodeOf(kScoreFileName), huge);
    EXPECT_EQ(std::filesystem::file_size(kScoreFileName), static_cast<uintmax_t>(kHuge));
    EXPECT_EQ(NamesStartingWith("score.dat."), 0);
    EXPECT_EQ(LogCount("is not written over: this folder cannot give it a second name, and it is too large"), 1);
    EXPECT_EQ(LogCount(kCannotSave), 1);

    WorkFolder::Write("score.dat.refused", {1});  // an older one: the next name is taken
    EXPECT_TRUE(WriteScoreFile(DefaultTable()));
    EXPECT_EQ(InodeOf("score.dat.refused.2"), huge);
    EXPECT_EQ(std::filesystem::file_size("score.dat.refused.2"), static_cast<uintmax_t>(kHuge));
    EXPECT_EQ(Bytes("score.dat.refused"), std::vector<uint8_t>{1});
    EXPECT_EQ(Bytes(kScoreFileName), StoredBytes(DefaultTable()));
    EXPECT_EQ(LogCount("kept as score.dat.refused.2 "), 1);
}

// With every name for a copy taken, a refused table is not written over, and the log says why rather than
// leaving the failed save a riddle.
TEST_F(ScoreFileTest, ARefusedTableWithEveryCopyNameTakenStaysAndTheLogSaysWhy) {
    WorkFolder::Write("score.dat.refused", {0});
    for (int number = 2; number <= 999; ++number) WorkFolder::Write("score.dat.refused." + std::to_string(number), {1});
    const std::vector<uint8_t> refused = FlippedBytes(SampleTable());
    WorkFolder::Write(kScoreFileName, refused);
    EXPECT_FALSE(WriteScoreFile(DefaultTable()));
    EXPECT_EQ(Bytes(kScoreFileName), refused);
    EXPECT_EQ(LogCount("every name for a copy of it, score.dat.refused to score.dat.refused.999, is taken"), 1);
    EXPECT_EQ(LogCount(kCannotSave), 1);
    EXPECT_FALSE(std::filesystem::exists("score.dat.refused.1000"));
}

// A link or a file planted at a temporary name is never written through, nor taken as the new table: each
// save makes a file of its own by exclusive creation. A regular file there that no save holds is a leftover
// of a save that was cut short, and goes (the other names of a file stay); anything else is left as it is.
// Each save runs in a child process, so that one that blocks on the pipe fails.
TEST_F(ScoreFileTest, WhatStandsAtATemporaryNameIsNeverWrittenThrough) {
    ASSERT_TRUE(WriteScoreFile(SampleTable()));
    const std::vector<uint8_t> victim = {1, 2, 3};
    WorkFolder::Write("victim", victim);
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        void (*plant)(const char* name);
        bool removed;
    };
    const Case cases[] = {
        {"link to a file", [](const char* name) { fs::create_symlink("victim", name); }, false},
        {"link to nothing", [](const char* name) { fs::create_symlink("made_by_link", name); }, false},
        {"hard link to a file", [](const char* name) { fs::create_hard_link("victim", name); }, true},
        {"leftover of a save", [](const char* name) { WorkFolder::Write(name, {9, 9, 9}); }, true},
        {"pipe", [](const char* name) { ASSERT_EQ(mkfifo(name, 0644), 0); }, false},
    };
    bool sample = false;
    for (const Case& c : cases) {
        for (const char* name : {"score.dat.tmp", "score.dat.tmp.1.0"}) {
            c.plant(name);
            const Table written = sample ? SampleTable() : DefaultTable();
            sample = !sample;
            const std::string what = std::string(c.what) + " at " + name;
            EXPECT_EQ(RunInChild([&written] { return WriteScoreFile(written); }, false), ChildResult::kTrue) << what;
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(kScoreFileName))) << what;
            EXPECT_EQ(Bytes(kScoreFileName), StoredBytes(written)) << what;
            EXPECT_EQ(Bytes("victim"), victim) << what;
            EXPECT_FALSE(fs::exists("made_by_link")) << what;
            EXPECT_EQ(fs::exists(fs::symlink_status(name)), !c.removed) << what;
            EXPECT_EQ(NamesStartingWith("score.dat.tmp"), c.removed ? 0 : 1) << what;
            fs::remove(name);
        }
    }
    EXPECT_EQ(LogCount("Caution!!"), 0);
}

// A player who made score.dat read-only keeps it as it is, root or not: root may write any file, so the
// mode's write bits decide. A replaced file keeps its mode, and its owner.
TEST_F(ScoreFileTest, TheFilesOwnModeDecidesWhetherItIsReplacedAndIsKept) {
    struct Case {
        mode_t mode;
        bool replaced;
    };
    int lines = 0;
    for (const Case c : {Case{0444, false}, Case{0400, false}, Case{0000, false}, Case{0600, true},
                         Case{0640, true}, Case{0666, true}}) {
        std::filesystem::remove(kScoreFileName);
        ASSERT_TRUE(WriteScoreFile(SampleTable()));
        const std::vector<uint8_t> oldBytes = Bytes(kScoreFileName);
        ASSERT_EQ(chmod(kScoreFileName, c.mode), 0);
        EXPECT_EQ(WriteScoreFile(DefaultTable()), c.replaced) << std::oct << c.mode;
        struct stat info;
        ASSERT_EQ(stat(kScoreFileName, &info), 0);
        EXPECT_EQ(info.st_mode & 0777, c.mode) << std::oct << c.mode;
        ASSERT_EQ(chmod(kScoreFileName, 0600), 0);  // readable again, for a test run by an ordinary user
        EXPECT_EQ(Bytes(kScoreFileName), c.replaced ? StoredBytes(DefaultTable()) : oldBytes) << std::oct << c.mode;
        EXPECT_EQ(LogCount(kCannotSave), lines += !c.replaced) << std::oct << c.mode;
        EXPECT_FALSE(std::filesystem::exists("score.dat.tmp")) << std::oct << c.mode;
    }

    const std::optional<PlainUser> user = FindPlainUser();
    if (geteuid() != 0 || !user) GTEST_SKIP() << "only root can give score.dat to another user";
    ASSERT_EQ(chown(kScoreFileName, user->uid, user->gid), 0);
    EXPECT_TRUE(WriteScoreFile(SampleTable()));
    struct stat info;
    ASSERT_EQ(stat(kScoreFileName, &info), 0);
    EXPECT_EQ(info.st_uid, user->uid);
    EXPECT_EQ(info.st_gid, user->gid);
}

// As an ordinary user (root's tests take one in a child process): a file the user may not write is not
// replaced even where the folder would take a new one, and a file the user may write in a folder that
// takes no new file is written in place, staying the same file with the same mode, unless it holds a
// refused table, which cannot be kept beside it there.
TEST_F(ScoreFileTest, AnOrdinaryUserReplacesOnlyWhatThePermissionsAllow) {
    const std::optional<PlainUser> user = FindPlainUser();
    if (!user) GTEST_SKIP() << "root finds no ordinary user to run as";
    struct Case {
        const char* what;
        mode_t folderMode;
        mode_t fileMode;
        bool usersFile;  // else root's, which only a test run as root can arrange
        bool refused;    // a table the reader refuses, which is never written over without a copy
        bool replaced;
    };
    const Case cases[] = {
        {"read-only file in an open folder", 0777, 0444, true, false, false},
        {"another user's file in an open folder", 0777, 0644, false, false, false},
        {"writable file in a closed folder", 0555, 0644, true, false, true},
        {"private file in a closed folder", 0555, 0600, true, false, true},
        {"refused table in a closed folder", 0555, 0644, true, true, false},
    };
    const std::string folder = std::filesystem::current_path().string();
    int lines = 0;
    for (const Case& c : cases) {
        if (!c.usersFile && geteuid() != 0) continue;
        std::filesystem::remove(kScoreFileName);
        ASSERT_TRUE(WriteScoreFile(SampleTable()));
        if (c.refused) WorkFolder::Write(kScoreFileName, FlippedBytes(SampleTable()));
        const std::vector<uint8_t> oldBytes = Bytes(kScoreFileName);
        ASSERT_EQ(chmod(kScoreFileName, c.fileMode), 0);
        if (c.usersFile) {
            ASSERT_EQ(chown(kScoreFileName, user->uid, user->gid), 0);
        }
        struct stat before;
        ASSERT_EQ(stat(kScoreFileName, &before), 0);
        ASSERT_EQ(chmod(folder.c_str(), c.folderMode), 0);
        const ChildResult written = RunInChild([] { return WriteScoreFile(DefaultTable()); }, true);
        ASSERT_EQ(chmod(folder.c_str(), 0700), 0);
        if (written == ChildResult::kNoPlainUser) GTEST_SKIP() << "the child could not become an ordinary user";

        EXPECT_EQ(written, c.replaced ? ChildResult::kTrue : ChildResult::kFalse) << c.what;
        EXPECT_EQ(Bytes(kScoreFileName), c.replaced ? StoredBytes(DefaultTable()) : oldBytes) << c.what;
        struct stat after;
        ASSERT_EQ(stat(kScoreFileName, &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << c.what;
        EXPECT_EQ(after.st_mode, before.st_mode) << c.what;
        EXPECT_EQ(after.st_uid, before.st_uid) << c.what;
        EXPECT_FALSE(std::filesystem::exists("score.dat.tmp")) << c.what;
        EXPECT_EQ(LogCount(kCannotSave), lines += !c.replaced) << c.what;
    }
}

}  // namespace

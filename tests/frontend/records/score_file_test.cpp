#include "frontend/records/score_file.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "frontend/records/record_keys.h"
#include "frontend/records/score_record_form.h"
#include "framework/public_data/public_data.h"
#include "tests/kit/system/child_process.h"
#include "tests/frontend/records/records_fixture.h"

namespace {

static_assert(kScoreEntries == PublicData::kScoreTableSize);

constexpr char kDamaged[] = "Caution!! スコアファイルが壊れています";
constexpr char kCannotSave[] = "Caution!! スコアファイルを保存できません";

using Table = std::array<ScoreRecord, kScoreEntries>;

// A table no default could be mistaken for: every field differs from entry to entry.
Table SampleTable() {
    Table table;
    for (int k = 0; k < kScoreEntries; ++k) {
        table[k].score = 9000000000LL - 1000003LL * k;
        for (int i = 0; i < ScoreRecord::kNameLength; ++i) {
            table[k].name[i] = (k + i) % 7 == 0 ? NameChar{} : NameChar{1 + (k + i) % 9, 1 + (k * i) % 3, 0};
            if (table[k].name[i] == NameChar{9, 3, 0}) table[k].name[i] = NameChar{8, 3, 0};
        }
        table[k].activeLevel = 999 - k;
        table[k].passiveLevel = k * 20;
    }
    return table;
}

bool SameTables(const Table& a, const Table& b) {
    for (int k = 0; k < kScoreEntries; ++k) {
        if (a[k].score != b[k].score || a[k].activeLevel != b[k].activeLevel ||
            a[k].passiveLevel != b[k].passiveLevel) {
            return false;
        }
        for (int i = 0; i < ScoreRecord::kNameLength; ++i) {
            if (!(a[k].name[i] == b[k].name[i])) return false;
        }
    }
    return true;
}

Table DefaultTable() {
    Table table;
    MakeDefaultScoreTable(table);
    return table;
}

// The bytes of a table as the game stores it, for files made by hand.
std::vector<uint8_t> StoredBytes(const Table& table) {
    std::vector<uint8_t> bytes(kScoreFileSize);
    for (int k = 0; k < kScoreEntries; ++k) {
        ScoreRecord scrambled;
        ScrambleRecord(scrambled, table[k], RecordKey(k));
        RecordToBytes(scrambled, bytes.data() + k * kRecordFileSize);
    }
    return bytes;
}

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

// Only a whole table is taken; a longer file is read from its first 3840 bytes.
TEST_F(ScoreFileTest, TheFileSizeDecidesBetweenTheFileAndTheBuiltInTable) {
    const Table sample = SampleTable();
    const std::vector<uint8_t> whole = StoredBytes(sample);
    struct Case {
        size_t size;
        ScoreFileStatus status;
    };
    for (const Case c : {Case{0, ScoreFileStatus::kShort}, Case{80, ScoreFileStatus::kShort},
                         Case{3839, ScoreFileStatus::kShort}, Case{3840, ScoreFileStatus::kRead},
                         Case{3841, ScoreFileStatus::kRead}, Case{8000, ScoreFileStatus::kRead}}) {
        std::vector<uint8_t> bytes = whole;
        bytes.resize(c.size, 0xEE);
        WorkFolder::Write(kScoreFileName, bytes);
        Table read = sample;
        read[3].score = 1;
        EXPECT_EQ(ReadScoreFile(read), c.status) << c.size;
        EXPECT_TRUE(SameTables(read, c.status == ScoreFileStatus::kRead ? sample : DefaultTable())) << c.size;
    }
    std::filesystem::remove(kScoreFileName);
    Table read = sample;
    EXPECT_EQ(ReadScoreFile(read), ScoreFileStatus::kMissing);
    EXPECT_TRUE(SameTables(read, DefaultTable()));
    EXPECT_EQ(LogCount("Caution!!"), 0) << "a missing or short table is no fault worth a message";
}

// Only a regular file is a table: a pipe would block the title for ever and a device would give
// endless bytes. Each read runs in a child process, so that one that blocks fails the test.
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
        c.make();
        const ChildResult read = RunInChild(
            [] {
                Table table = SampleTable();
                return ReadScoreFile(table) == ScoreFileStatus::kMissing && SameTables(table, DefaultTable());
            },
            false);
        EXPECT_EQ(read, ChildResult::kTrue) << c.what;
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
// while it is written, or it cannot be renamed over the old file. The failure is logged, never silent.
TEST_F(ScoreFileTest, AFailedRewriteKeepsTheOldFileAndSaysSo) {
    const Table old = SampleTable();
    ASSERT_TRUE(WriteScoreFile(old));
    const std::vector<uint8_t> oldBytes = Bytes(kScoreFileName);
    const Table newer = DefaultTable();

    struct Case {
        const char* what;
        void (*arrange)();
        void (*tidy)();
    };
    const Case cases[] = {
        {"temporary cannot be made", [] { std::filesystem::create_directory("score.dat.tmp"); },
         [] { std::filesystem::remove("score.dat.tmp"); }},
        {"disk full", [] { std::filesystem::create_symlink("/dev/full", "score.dat.tmp"); }, [] {}},
    };
    int lines = 0;
    for (const Case& c : cases) {
        c.arrange();
        EXPECT_FALSE(WriteScoreFile(newer)) << c.what;
        EXPECT_EQ(Bytes(kScoreFileName), oldBytes) << c.what;
        EXPECT_EQ(LogCount(kCannotSave), ++lines) << c.what;
        c.tidy();
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status("score.dat.tmp"))) << c.what;
    }

    // "score.dat" is a folder (with something in it): the rename fails, the folder is left alone.
    std::filesystem::rename(kScoreFileName, "old.dat");
    std::filesystem::create_directories("score.dat/keep");
    EXPECT_FALSE(WriteScoreFile(newer));
    EXPECT_TRUE(std::filesystem::is_directory("score.dat/keep"));
    EXPECT_FALSE(std::filesystem::exists("score.dat.tmp"));
    EXPECT_EQ(LogCount(kCannotSave), ++lines);
}

}  // namespace

#include "frontend/records/score_record_form.h"

#include <gtest/gtest.h>

#include <vector>

#include "frontend/records/record_keys.h"
#include "tests/frontend/records/records_fixture.h"

namespace {

// The constants are part of every stored table and replay: they never change once files exist.
TEST(RecordKeysTest, TheScramblingConstantsArePinned) {
    EXPECT_EQ(ScoreKeyStart, 0xC5A317E9u);
    EXPECT_EQ(ScoreKeyStep, 0x2D6B4F93u);
    EXPECT_EQ(ReplayHeaderMask, ScoreKeyStart);
    EXPECT_EQ(ReplayKey, 0xB4E16C2Du);
    EXPECT_EQ(ReplayBitMask, 0xA7u);
    EXPECT_EQ(RecordKey(0), ScoreKeyStart);
    EXPECT_EQ(RecordKey(1), 0xF30E677Cu);
    EXPECT_EQ(RecordKey(47), 0x1C56B3E6u) << "computed modulo 2^32";
}

ScoreRecord Sample() {
    ScoreRecord record;
    record.score = -123456789012;
    const NameChar cells[] = {{1, 1, 0}, {2, 3, 0}, {0, 0, 0}, {9, 2, 0}, {5, 1, 0}};
    for (int i = 0; i < ScoreRecord::kNameLength; ++i) record.name[i] = cells[i];
    record.activeLevel = 7;
    record.passiveLevel = 999;
    return record;
}

void ExpectSame(const ScoreRecord& a, const ScoreRecord& b) {
    EXPECT_EQ(a.score, b.score);
    for (int i = 0; i < ScoreRecord::kNameLength; ++i) EXPECT_EQ(a.name[i], b.name[i]) << "cell " << i;
    EXPECT_EQ(a.activeLevel, b.activeLevel);
    EXPECT_EQ(a.passiveLevel, b.passiveLevel);
}

// The stored layout, pinned with a record whose fields, and the bytes of each, all differ, so that two
// fields swapped or a field's bytes turned round show: unscrambled, its bytes run 01 to 4c in field order,
// then the reserved word. Both ways: to the bytes and back from them.
TEST(ScoreRecordFormTest, ARecordWithEveryFieldDifferentHasItsKnownBytesBothWays) {
    ScoreRecord record;
    record.score = 0x0807060504030201;
    const NameChar cells[] = {{0x0C0B0A09, 0x100F0E0D, 0x14131211},
                              {0x18171615, 0x1C1B1A19, 0x201F1E1D},
                              {0x24232221, 0x28272625, 0x2C2B2A29},
                              {0x302F2E2D, 0x34333231, 0x38373635},
                              {0x3C3B3A39, 0x403F3E3D, 0x44434241}};
    for (int i = 0; i < ScoreRecord::kNameLength; ++i) record.name[i] = cells[i];
    record.activeLevel = 0x48474645;
    record.passiveLevel = 0x4C4B4A49;
    const std::vector<uint8_t> stored = FromHex(
        "0102030405060708"                  // score
        "090a0b0c" "0d0e0f10" "11121314"    // name cell 0: column, row, page
        "15161718" "191a1b1c" "1d1e1f20"    // cell 1
        "21222324" "25262728" "292a2b2c"    // cell 2
        "2d2e2f30" "31323334" "35363738"    // cell 3
        "393a3b3c" "3d3e3f40" "41424344"    // cell 4
        "45464748" "494a4b4c" "00000000");  // activeLevel, passiveLevel, reserved
    ASSERT_EQ(stored.size(), static_cast<size_t>(kRecordFileSize));

    uint8_t bytes[kRecordFileSize];
    RecordToBytes(record, bytes);
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + kRecordFileSize), stored);
    ExpectSame(RecordFromBytes(stored.data()), record);
}

// A key with its top bit set scrambles the high word of the score with all ones; a negative score comes
// back whole. Little-endian fields, the reserved word 0 and unscrambled.
TEST(ScoreRecordFormTest, ARecordScrambledWithATopBitKeyHasItsKnownBytesAndComesBack) {
    ScoreRecord scrambled;
    ScrambleRecord(scrambled, Sample(), ReplayKey);
    uint8_t bytes[kRecordFileSize];
    RecordToBytes(scrambled, bytes);
    const std::vector<uint8_t> expected = FromHex(
        "c18987f51c0000002c6ce1b42c6ce1b42d6ce1b42f6ce1b42e6ce1b42d6ce1b42d6ce1b42d6ce1b42d6ce1b4246ce1b42f6ce1b4"
        "2d6ce1b4286ce1b42c6ce1b42d6ce1b42a6ce1b4ca6fe1b400000000");
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + kRecordFileSize), expected);

    ScoreRecord back = RecordFromBytes(bytes);
    ScrambleRecordInPlace(back, ReplayKey);
    ExpectSame(back, Sample());
}

TEST(ScoreRecordFormTest, ScramblingTwiceWithOneKeyIsIdentityForEveryKindOfKey) {
    for (uint32_t key : {0u, 1u, 0x7FFFFFFFu, 0x80000000u, ScoreKeyStart, RecordKey(47)}) {
        ScoreRecord record = Sample();
        ScrambleRecordInPlace(record, key);
        if (key != 0) {
            EXPECT_NE(record.score, Sample().score) << key;
        }
        ScrambleRecordInPlace(record, key);
        ExpectSame(record, Sample());
    }
}

}  // namespace

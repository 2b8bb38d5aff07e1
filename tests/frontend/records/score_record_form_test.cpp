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

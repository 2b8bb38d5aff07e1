/*
 * Checks the character-set helpers the archive code uses for double-byte text. They map a Windows
 * code page to a set constant and tell whether a byte leads a double-byte character. They also
 * classify each byte of a string by walking from its start, and upper-case only ASCII letters that
 * stand alone.
 */
#include "archive/char_set.h"

#include <gtest/gtest.h>

namespace {

TEST(CharSet, CodePagesAndLeadBytes) {
    EXPECT_EQ(CharSetForCodePage(932), kCharSetShiftJis);
    EXPECT_EQ(CharSetForCodePage(936), kCharSetSimplified);
    EXPECT_EQ(CharSetForCodePage(949), kCharSetKorean);
    EXPECT_EQ(CharSetForCodePage(950), kCharSetTraditional);
    EXPECT_EQ(CharSetForCodePage(65001), kCharSetNone);
    // Code page 65001 maps to kCharSetNone. A page outside the four double-byte ones, such as
    // 1252, maps to the archive default, which the table below shows finds lead bytes as Shift-JIS
    // does.
    EXPECT_EQ(CharSetForCodePage(1252), kCharSetArchiveDefault);

    struct Case {
        unsigned char byte;
        int shiftJis;  // sets 0 and 1
        int wide;      // sets 2 to 4
    };
    // Shift-JIS lead bytes are 0x81-0x9F and 0xE0-0xFC, the other double-byte sets treat every
    // byte from 0x80 up as a lead byte, and kCharSetNone has none.
    for (const Case& c : {Case{0x41, 0, 0}, Case{0x80, 0, 1}, Case{0x81, 1, 1}, Case{0x9F, 1, 1},
                          Case{0xA0, 0, 1}, Case{0xDF, 0, 1}, Case{0xE0, 1, 1}, Case{0xFC, 1, 1},
                          Case{0xFD, 0, 1}, Case{0xFF, 0, 1}}) {
        // IsLeadByte reads the first byte of a string, so each byte is tested as a one-character
        // string.
        const char text[2] = {static_cast<char>(c.byte), 0};
        EXPECT_EQ(IsLeadByte(text, kCharSetArchiveDefault), c.shiftJis) << int(c.byte);
        EXPECT_EQ(IsLeadByte(text, kCharSetShiftJis), c.shiftJis) << int(c.byte);
        for (int set : {kCharSetKorean, kCharSetTraditional, kCharSetSimplified}) {
            EXPECT_EQ(IsLeadByte(text, set), c.wide) << int(c.byte);
        }
        EXPECT_EQ(IsLeadByte(text, kCharSetNone), 0) << int(c.byte);
    }
}

TEST(CharSet, CharacterKindsWalkFromTheStart) {
    // 'A', a Shift-JIS character whose second byte is 0x5C, 'B', then a lead byte right before the end.
    const char text[] = "A\x95\x5C" "B\x81";
    // Kind 0 is a byte on its own, 1 a lead byte and 2 its second byte. The lead byte just before
    // the terminator has no partner and counts as 0. Index 5, the terminator, and anything past it
    // or negative give -1.
    const int kinds[] = {0, 1, 2, 0, 0, -1, -1};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(GetMbCharKind(text, i, kCharSetShiftJis), kinds[i]) << i;
    EXPECT_EQ(GetMbCharKind(text, -1, kCharSetShiftJis), -1);
    // Without double-byte characters every byte stands alone (UTF-8 continuation bytes included).
    EXPECT_EQ(GetMbCharKind("\xE3\x81\x82", 1, kCharSetNone), 0);
}

TEST(CharSet, UpperCasingLeavesDoubleByteCharactersAlone) {
    char text[] = "ab\x82" "a" "c\xE9z";
    UpperCaseAscii(text, kCharSetShiftJis);
    // Lead byte 0x82 keeps the 'a' after it lower-case, and 0xE9 is a lead byte too, so the 'z'
    // after it also stays lower-case.
    EXPECT_STREQ(text, "AB\x82" "a" "C\xE9z");  // 0xE9 leads in Shift-JIS too
    char utf8[] = "ab\xC3\xA9z";
    UpperCaseAscii(utf8, kCharSetNone);
    // Under kCharSetNone, bytes above 0x7F are left as they are while the ASCII letters around
    // them change.
    EXPECT_STREQ(utf8, "AB\xC3\xA9Z");
}

}  // namespace

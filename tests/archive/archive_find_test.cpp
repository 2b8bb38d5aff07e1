/*
 * Checks the archive's wildcard matcher and pattern splitter through case tables, each row run
 * through the function and compared with the expected outcome. MatchWildcard gives 0 for a match
 * and -1 otherwise. The tables fix its single-pass rule, where a star never goes back, and show
 * how the character set decides whether a byte after a lead byte is a wildcard or only that
 * character's second byte. SplitPattern's rows fix where a path divides into folder and name.
 */
#include "archive/archive_find.h"

#include <gtest/gtest.h>

#include <string>

#include "archive/char_set.h"

namespace {

TEST(MatchWildcard, MatchesWithoutGoingBack) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    // A trailing star needs at least one character: "A*" fails on "A" but takes "AB". "*B" fails
    // on "ABB" because the star stops at the first B and the second B is then left over.
    const Case cases[] = {
        {"*", "A.PNG", true},       {"*", ".", true},           {"*", "..", true},
        {"A*", "A", false},         {"A*", "AB", true},         {"*.PNG", "A.PNG", true},
        {"*.PNG", "A.B.PNG", false},  // the star jumps to the first point only
        {"*.*", "AB", false},       {"*.*", "A.B", true},       {"A?C", "ABC", true},
        {"A?C", "AC", false},       {"A?", "A", false},         {"ABC", "AB", false},
        {"AB", "ABC", false},       {"**B", "AB", true},        {"*B", "ABB", false},
        {"", "", true},             {"", "A", false},           {"A", "", false},
    };
    // kCharSetNone lets every byte stand alone, so these rows test only the wildcard rules. The
    // streamed text names the failing pair.
    for (const Case& c : cases) {
        EXPECT_EQ(MatchWildcard(c.pattern, c.name, kCharSetNone), c.match ? 0 : -1) << c.pattern << " " << c.name;
    }
}

TEST(MatchWildcard, DoubleByteCharactersMatchWhole) {
    // In Shift-JIS, "?" after a lead byte is that character's second byte, not a wildcard.
    EXPECT_EQ(MatchWildcard("\x82?", "\x82?", kCharSetShiftJis), 0);
    // Under Shift-JIS the second byte must equal the name's, so "A" fails. Under kCharSetNone the
    // same "?" is a wildcard and matches it.
    EXPECT_EQ(MatchWildcard("\x82?", "\x82" "A", kCharSetShiftJis), -1);
    EXPECT_EQ(MatchWildcard("\x82?", "\x82" "A", kCharSetNone), 0);
    // A star after a whole double-byte character still takes the rest of the name.
    EXPECT_EQ(MatchWildcard("\x82\x60*", "\x82\x60.PNG", kCharSetShiftJis), 0);
}

TEST(SplitPattern, CutsAtTheLastSeparatorOutsideDoubleByteCharacters) {
    struct Case {
        const char* path;
        int charSet;
        const char* name;
        const char* folder;
    };
    // The separator itself goes to neither part, so "A/" gives an empty name and "*" an empty
    // folder. In the last row, without a character set, the 0x5C second byte is itself the last
    // separator, which leaves the lead byte at the end of the folder.
    const Case cases[] = {
        {"GRAPH/*", kCharSetNone, "*", "GRAPH"},
        {"A\\B/C*.PNG", kCharSetNone, "C*.PNG", "A\\B"},
        {"X:*", kCharSetNone, "*", "X"},
        {"*", kCharSetNone, "*", ""},
        {"A/", kCharSetNone, "", "A"},
        {"A/\x95\x5C*", kCharSetShiftJis, "\x95\x5C*", "A"},
        {"A/\x95\x5C*", kCharSetNone, "*", "A/\x95"},
    };
    for (const Case& c : cases) {
        std::string name;
        std::string folder;
        SplitPattern(c.path, c.charSet, &name, &folder);
        EXPECT_EQ(name, c.name) << c.path;
        EXPECT_EQ(folder, c.folder) << c.path;
    }
}

}  // namespace

/*
 * Pins how MakeFullPath joins a current folder and a path into one normalised full path. Either
 * separator becomes a single slash, "." and ".." are resolved, and the result is upper-cased
 * unless PathCase::kAsWritten is passed. Double-byte characters of the chosen set are kept whole.
 * A result too long for kMaxFullPath gives an empty optional, not a shortened string. Each test
 * runs a table of rows through the function.
 */
#include "archive/archive_path.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>

#include "archive/char_set.h"

namespace {

TEST(MakeFullPath, ResolvesAgainstTheCurrentFolder) {
    struct Case {
        const char* path;
        const char* full;
    };
    // A leading separator starts from the root, and ".." never climbs above "/". "C:" is only an
    // ordinary component, not a root. An empty path gives the current folder itself, without a
    // trailing slash.
    const Case cases[] = {
        {"file/graph/x.png", "/HOME/GAME/FILE/GRAPH/X.PNG"},
        {"file\\graph\\x.png", "/HOME/GAME/FILE/GRAPH/X.PNG"},
        {"/data/a.png", "/DATA/A.PNG"},
        {"//net/a", "/NET/A"},
        {"\\a", "/A"},
        {"./file//./a", "/HOME/GAME/FILE/A"},
        {"file/../b", "/HOME/GAME/B"},
        {"file/..", "/HOME/GAME"},
        {"file/.", "/HOME/GAME/FILE"},
        {"../../../..", "/"},
        {"/../x", "/X"},
        {"C:/x", "/HOME/GAME/C:/X"},
        {"", "/HOME/GAME"},
        {"\xE9t\xE9/a", "/HOME/GAME/\xE9T\xE9/A"},
    };
    for (const Case& c : cases) {
        // A trailing slash on the current folder makes no difference. The nullptr call below shows
        // that a null path acts like an empty one.
        EXPECT_EQ(MakeFullPath("/home/game/", c.path, kCharSetNone), std::string(c.full)) << c.path;
    }
    EXPECT_EQ(MakeFullPath("/home/game", nullptr, kCharSetNone), std::string("/HOME/GAME"));
    EXPECT_EQ(MakeFullPath("/", "a", kCharSetNone), std::string("/A"));
}

TEST(MakeFullPath, AsWrittenKeepsTheCaseOfTheSameComponents) {
    struct Case {
        const char* currentDir;
        const char* path;
        const char* written;
    };
    const Case cases[] = {
        {"/Home/Game", "File/Graph/X.png", "/Home/Game/File/Graph/X.png"},
        {"/Home/Game/", "./a/../B//c\\D", "/Home/Game/B/c/D"},
        {"/Home/Game", "/Data/a.PNG", "/Data/a.PNG"},
        {"/Home/Game", "../..", "/"},
        {"/Home/Game", nullptr, "/Home/Game"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MakeFullPath(c.currentDir, c.path, kCharSetNone, PathCase::kAsWritten), std::string(c.written));
        // The upper-cased string is derived from the as-written one, so each row checks both modes
        // and shows they differ only in letter case. toupper gets an unsigned char because a
        // negative char value is undefined for it.
        std::string upper = c.written;
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_EQ(MakeFullPath(c.currentDir, c.path, kCharSetNone), upper) << c.written;
    }
}

TEST(MakeFullPath, DoubleByteCharactersStayWhole) {
    // 0x95 0x5C is one Shift-JIS character: its second byte is no separator, not even when ".." passes it.
    EXPECT_EQ(MakeFullPath("/g", "\x95\x5Cz/a", kCharSetShiftJis), std::string("/G/\x95\x5CZ/A"));
    // ".." removes the whole double-byte component; the 0x5C second byte does not split it into
    // two.
    EXPECT_EQ(MakeFullPath("/g", "\x95\x5C/..", kCharSetShiftJis), std::string("/G"));
    // A lower-case letter after a lead byte is its second byte and keeps its case.
    EXPECT_EQ(MakeFullPath("/g", "\x82" "a", kCharSetShiftJis), std::string("/G/\x82" "a"));
    // A lead byte before the end stands alone.
    EXPECT_EQ(MakeFullPath("/g", "a\x82", kCharSetShiftJis), std::string("/G/A\x82"));
    // Linux paths: the same bytes are two plain characters.
    EXPECT_EQ(MakeFullPath("/g", "\x95\x5Cz", kCharSetNone), std::string("/G/\x95/Z"));
}

// 200-character components are added until the path reaches kMaxFullPath, so the joined result is
// longer than allowed. Both the path argument and the current folder are tried.
TEST(MakeFullPath, LongPathsFailRatherThanBeingCut) {
    const std::string component(200, 'a');
    std::string path;
    while (path.size() < kMaxFullPath) path += component + "/";
    // Failure shows only as an empty optional; no cut path comes back.
    EXPECT_FALSE(MakeFullPath("/g", path.c_str(), kCharSetNone).has_value());
    EXPECT_FALSE(MakeFullPath("/" + path, "a", kCharSetNone).has_value());
}

}  // namespace

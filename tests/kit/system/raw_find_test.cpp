/*
 * Tests the directory search. The first call takes a path whose last component may hold case-blind
 * * and ? wildcards, and returns a handle, or -1 when nothing matches. Each next call fills a
 * record with the following entry until it returns -1, and close releases the handle. Entries list
 * the dots first and then sort by upper-cased bytes, with a folder flag, a size split into 32-bit
 * halves and local dates.
 */
#include "kit/system/raw_find.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/kit/system/temp_folder.h"

namespace {

// One search result as the tests compare it; the defaulted equality and the printer below let
// vectors of entries be compared and shown when a check fails.
struct Entry {
    std::string name;
    int directoryFlag;
    bool operator==(const Entry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Entry& e) { return out << e.name << "/" << e.directoryFlag; }

// Every entry the search gives, in its order; empty when find first gives -1.
std::vector<Entry> List(const std::string& pattern) {
    std::vector<Entry> entries;
    kit::FileInfo info;
    // A -1 handle means no match; otherwise the record already holds the first entry, hence the
    // do-while.
    kit::FindHandle h = kit::RawFindFirst(pattern.c_str(), &info);
    if (h == -1) return entries;
    do entries.push_back({info.name, info.directoryFlag});
    while (kit::RawFindNext(h, &info) == 0);
    EXPECT_EQ(kit::RawFindClose(h), 0);
    return entries;
}

std::vector<std::string> Names(const std::string& pattern) {
    std::vector<std::string> names;
    for (const Entry& e : List(pattern)) names.push_back(e.name);
    return names;
}

class RawFindTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {".hidden", "A.png", "a.png", "b.png", "c.PNG", "_under", "alpha/x.txt",
                                 "star*dir/inner.txt", "starXdir/outer.txt"}) {
            tree_.Write(name, "data");
        }
        tree_.MakeFolder("Zeta");
        tree_.MakeFolder("empty");
        tree_.Link("loop", ".");
        tree_.Link("link_file", "b.png");
        tree_.Link("dangling", "nowhere");
        ASSERT_EQ(mkfifo((tree_ / "fifo").c_str(), 0600), 0);
    }
    TempFolder tree_;
};

TEST_F(RawFindTest, ListsDotsFirstThenNamesInUpperCasedByteOrderWithFolderFlags) {
    // Upper-casing puts _under last, since '_' (0x5F) sorts after every capital up to 'Z' (0x5A).
    // A.png precedes alpha because '.' sorts before 'L'. loop counts as a folder because its
    // target is one.
    const std::vector<Entry> expected = {
        {".", 1},      {"..", 1},      {".hidden", 0},  {"A.png", 0},    {"a.png", 0},
        {"alpha", 1},  {"b.png", 0},   {"c.PNG", 0},    {"empty", 1},    {"link_file", 0},
        {"loop", 1},   {"star*dir", 1}, {"starXdir", 1}, {"Zeta", 1},     {"_under", 0},
    };  // the pipe and the dangling link are neither files nor folders
    EXPECT_EQ(List(tree_ / "*"), expected);
    EXPECT_EQ(List(tree_ / "empty/*"), (std::vector<Entry>{{".", 1}, {"..", 1}}));
}

TEST_F(RawFindTest, WildcardsInTheLastComponentIgnoreCase) {
    struct Case { const char* pattern; std::vector<std::string> names; };
    // Case is ignored on both sides, so *a* picks up A.png and Zeta, and star?dir matches the
    // literal asterisk in star*dir as well as the X.
    const Case cases[] = {
        {"*.png", {"A.png", "a.png", "b.png", "c.PNG"}},
        {"*.PNG", {"A.png", "a.png", "b.png", "c.PNG"}},
        {"?.png", {"A.png", "a.png", "b.png", "c.PNG"}},
        {"a*", {"A.png", "a.png", "alpha"}},
        {".*", {".", "..", ".hidden"}},
        {"*a*", {"A.png", "a.png", "alpha", "star*dir", "starXdir", "Zeta"}},
        {"star?dir", {"star*dir", "starXdir"}},
        {"B.PNG", {"b.png"}},
        {"*l*o*p", {"loop"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Names(tree_ / c.pattern), c.names) << c.pattern;
}

TEST_F(RawFindTest, TheFolderPartIsTakenLiterally) {
    // In the folder part, * and ? are plain characters: star*dir names that folder only, and no
    // folder is literally named star?dir.
    EXPECT_EQ(Names(tree_ / "star*dir/*"), (std::vector<std::string>{".", "..", "inner.txt"}));
    EXPECT_EQ(Names(tree_ / "star?dir/*"), std::vector<std::string>{});
    EXPECT_EQ(Names(tree_.Path() + "\\alpha\\*"), (std::vector<std::string>{".", "..", "x.txt"}));
}

TEST_F(RawFindTest, NothingFoundGivesMinusOneAndLeavesTheRecord) {
    // Each pattern fails for a different reason: no match, a missing folder, a file used as a
    // folder, an empty name, a pipe and a dangling link.
    const std::string patterns[] = {
        tree_ / "nothing*", tree_ / "missing/*", tree_ / "b.png/*", tree_ / "", tree_ / "fifo", tree_ / "dangling",
    };
    for (const std::string& pattern : patterns) {
        kit::FileInfo info;
        // Filling the record with a known byte shows any write that a failed search makes.
        memset(static_cast<void*>(&info), 0x5A, sizeof info);
        kit::FileInfo before = info;
        EXPECT_EQ(kit::RawFindFirst(pattern.c_str(), &info), -1) << pattern;
        EXPECT_EQ(memcmp(&info, &before, sizeof info), 0) << pattern;
    }
    EXPECT_EQ(kit::RawFindFirst(nullptr, nullptr), -1);
}

TEST_F(RawFindTest, ANullRecordStillMovesOn) {
    // The matches in order are A.png, a.png, b.png and c.PNG. A null record skips storing but
    // still advances, so only b.png is recorded, and the failing last call leaves it there.
    kit::FindHandle h = kit::RawFindFirst((tree_ / "*.png").c_str(), nullptr);
    ASSERT_NE(h, -1);
    EXPECT_EQ(kit::RawFindNext(h, nullptr), 0);
    kit::FileInfo info;
    EXPECT_EQ(kit::RawFindNext(h, &info), 0);
    EXPECT_STREQ(info.name, "b.png");
    EXPECT_EQ(kit::RawFindNext(h, nullptr), 0);
    EXPECT_EQ(kit::RawFindNext(h, &info), -1);  // c.PNG was passed over with no record
    EXPECT_STREQ(info.name, "b.png");
    EXPECT_EQ(kit::RawFindClose(h), 0);
}

TEST_F(RawFindTest, SearchesAreIndependentAndBadHandlesFail) {
    kit::FindHandle first = kit::RawFindFirst((tree_ / "*.png").c_str(), nullptr);
    kit::FindHandle second = kit::RawFindFirst((tree_ / "alpha/*").c_str(), nullptr);
    ASSERT_NE(first, -1);
    ASSERT_NE(second, -1);
    EXPECT_NE(first, second);
    EXPECT_EQ(kit::RawFindClose(first), 0);
    kit::FileInfo info;
    EXPECT_EQ(kit::RawFindNext(second, &info), 0);
    EXPECT_STREQ(info.name, "..");
    EXPECT_EQ(kit::RawFindClose(second), 0);
    for (kit::FindHandle h : {first, second, kit::FindHandle{-1}, kit::FindHandle{0}, kit::FindHandle{1} << 40}) {
        EXPECT_EQ(kit::RawFindNext(h, &info), -1) << h;
        EXPECT_EQ(kit::RawFindClose(h), -1) << h;
    }
}

TEST_F(RawFindTest, ALoopOfLinksEndsAtTheFolderReachedTwiceAndLongPatternsAreRefused) {
    // loop resolves to the tree itself, a folder already on the path, so the search stops; the
    // same holds through alpha/.. and through alpha/up.
    EXPECT_EQ(kit::RawFindFirst((tree_ / "loop/*").c_str(), nullptr), -1);
    EXPECT_EQ(kit::RawFindFirst((tree_ / "alpha/../loop/*").c_str(), nullptr), -1);
    tree_.Link("alpha/up", "..");
    EXPECT_EQ(kit::RawFindFirst((tree_ / "alpha/up/*").c_str(), nullptr), -1);
    tree_.Link("Zeta/to_alpha", "../alpha");  // a link that closes no loop is followed
    EXPECT_EQ(Names(tree_ / "Zeta/to_alpha/*"), (std::vector<std::string>{".", "..", "up", "x.txt"}));

    std::string longPattern = tree_.Path();
    // Padding with slashes makes the pattern ending in * exactly kMaxFindPattern bytes, and it
    // lists the same 15 entries as the full listing, while a* makes it one byte longer.
    longPattern.resize(kit::kMaxFindPattern - 1, '/');
    EXPECT_EQ(Names(longPattern + "*").size(), 15u);  // at the bound
    EXPECT_EQ(kit::RawFindFirst((longPattern + "a*").c_str(), nullptr), -1);  // one byte over
}

TEST_F(RawFindTest, TheRootListsNoDots) {
    std::vector<std::string> names = Names("/*");
    ASSERT_FALSE(names.empty());
    EXPECT_NE(names[0], ".");
    EXPECT_EQ(std::count(names.begin(), names.end(), ".."), 0);
}

TEST_F(RawFindTest, SizesKeepTheirHighHalfAndDatesAreLocal) {
    int fd = open((tree_ / "big.bin").c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    // 5 GiB + 123 = 1·2^32 + 2^30 + 123, so the high half is 1 and the low half is 2^30 + 123.
    ASSERT_EQ(ftruncate(fd, (5LL << 30) + 123), 0);  // sparse: takes no room
    close(fd);
    const timespec times[2] = {{1614834367, 0}, {1614834367, 0}};  // 2021-03-04 05:06:07 UTC
    ASSERT_EQ(utimensat(AT_FDCWD, (tree_ / "big.bin").c_str(), times, 0), 0);

    const char* oldZone = getenv("TZ");
    std::string savedZone = oldZone ? oldZone : "";
    // The zone is switched only around the first call and restored before the checks, so the date
    // must already be converted when the record is filled; 05:06:07 UTC is 14:06:07 at nine hours
    // ahead.
    setenv("TZ", "JST-9", 1);
    tzset();
    kit::FileInfo info;
    kit::FindHandle h = kit::RawFindFirst((tree_ / "big.bin").c_str(), &info);
    if (oldZone) setenv("TZ", savedZone.c_str(), 1); else unsetenv("TZ");
    tzset();

    ASSERT_NE(h, -1);
    kit::RawFindClose(h);
    EXPECT_EQ(info.sizeHigh, 1u);
    EXPECT_EQ(info.sizeLow, (1u << 30) + 123u);
    EXPECT_EQ(info.Size(), (5ull << 30) + 123);
    const kit::DateTimeRecord& w = info.lastWritten;
    EXPECT_EQ(std::vector<int>({w.year, w.month, w.day, w.hour, w.minute, w.second}),
              std::vector<int>({2021, 3, 4, 14, 6, 7}));
    EXPECT_GE(info.created.year, 2021);  // its birth, or its last write where births are not kept

    h = kit::RawFindFirst((tree_ / "alpha").c_str(), &info);
    kit::RawFindClose(h);
    EXPECT_EQ(info.directoryFlag, 1);
    // A folder reports size zero; the fixture wrote four bytes to A.png.
    EXPECT_EQ(info.Size(), 0u);
    h = kit::RawFindFirst((tree_ / "A.png").c_str(), &info);
    kit::RawFindClose(h);
    EXPECT_EQ(info.Size(), 4u);
}

TEST_F(RawFindTest, AReadOnlyFolderIsStillAFolder) {
    // Without wildcards the pattern names the folder itself, which must be flagged as a folder
    // even with its write permission removed.
    ASSERT_EQ(chmod((tree_ / "Zeta").c_str(), 0555), 0);
    EXPECT_EQ(List(tree_ / "Zeta"), (std::vector<Entry>{{"Zeta", 1}}));
}

}  // namespace

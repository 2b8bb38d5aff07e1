/*
 * Exercises the handle-based file layer. Opening a regular file gives a nonzero handle, and
 * through it reads count whole blocks, seeks and tells move one position, and an end flag is kept
 * until the next seek. Every call fails on a handle that is zero, already closed or never issued.
 * A separate case-blind open resolves each path component against the folder listing.
 */
#include "kit/system/raw_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/kit/system/temp_folder.h"

namespace {

TEST(RawFile, ReadsWholeBlocksTellsSeeksAndReportsTheEnd) {
    TempFolder folder;
    folder.Write("ten.bin", "0123456789");
    kit::FileHandle h = kit::RawFileOpen((folder / "ten.bin").c_str(), 0, 1, 0);
    ASSERT_NE(h, 0u);
    EXPECT_EQ(kit::RawFileIdleCheck(h), 1);

    char buffer[16] = {};
    EXPECT_EQ(kit::RawFileRead(buffer, 4, 1, h), 1u);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    EXPECT_EQ(kit::RawFileEof(h), 0);
    // Two whole blocks and a partial one: the partial block is read but not counted.
    EXPECT_EQ(kit::RawFileRead(buffer, 4, 3, h), 1u);
    EXPECT_EQ(std::string(buffer, 6), "456789");
    EXPECT_EQ(kit::RawFileEof(h), -1);
    EXPECT_EQ(kit::RawFileTell(h), 10);

    struct Seek { int32_t offset; int origin; int result; int64_t position; };
    // The rows run in order, each starting from the position the previous row left. The -20 row
    // starts at 9, so 9 - 20 = -11 is refused and 9 stays. The last row goes to 10 + 5 = 15.
    // Origins 0, 1 and 2 are the start, the current position and the end.
    const Seek seeks[] = {
        {2, 0, 0, 2},     // from the start
        {3, 1, 0, 5},     // from here
        {-1, 2, 0, 9},    // from the end
        {-20, 1, -1, 9},  // before the start: refused, position kept
        {0, 3, -1, 9},    // no such origin
        {5, 2, 0, 15},    // past the end is a position
    };
    for (const Seek& s : seeks) {
        EXPECT_EQ(kit::RawFileSeek(h, s.offset, s.origin), s.result) << s.offset << "," << s.origin;
        EXPECT_EQ(kit::RawFileTell(h), s.position) << s.offset << "," << s.origin;
    }
    // Back at offset 8, two bytes remain, so a 2-byte block is whole again.
    EXPECT_EQ(kit::RawFileSeek(h, 8, 0), 0);
    EXPECT_EQ(kit::RawFileEof(h), 0);  // a seek leaves the end
    EXPECT_EQ(kit::RawFileRead(buffer, 2, 1, h), 1u);
    EXPECT_EQ(std::string(buffer, 2), "89");
    EXPECT_EQ(kit::RawFileClose(h), 0);
}

TEST(RawFile, BadHandlesFailEveryCall) {
    TempFolder folder;
    folder.Write("f", "x");
    kit::FileHandle closed = kit::RawFileOpen((folder / "f").c_str(), 0, 1, 0);
    ASSERT_NE(closed, 0u);
    ASSERT_EQ(kit::RawFileClose(closed), 0);
    char buffer[4];
    // Zero, a handle already closed and one never given out must all be refused, and that includes
    // a second close.
    for (kit::FileHandle h : {kit::FileHandle{0}, closed, kit::FileHandle{0xFFFFFFFFu}}) {
        EXPECT_EQ(kit::RawFileClose(h), -1) << h;
        EXPECT_EQ(kit::RawFileTell(h), -1) << h;
        EXPECT_EQ(kit::RawFileSeek(h, 0, 0), -1) << h;
        EXPECT_EQ(kit::RawFileRead(buffer, 1, 1, h), 0u) << h;
        EXPECT_EQ(kit::RawFileEof(h), -1) << h;
        EXPECT_EQ(kit::RawFileIdleCheck(h), -1) << h;
    }
}

TEST(RawFile, HandlesAreNeverZeroAndStayDistinctWhileOpen) {
    TempFolder folder;
    folder.Write("f", "x");
    std::vector<kit::FileHandle> handles;
    // Fifty opens of one file with none closed in between, so no handle may be reused while its
    // file is still open.
    for (int i = 0; i < 50; ++i) handles.push_back(kit::RawFileOpen((folder / "f").c_str(), 0, 1, 0));
    EXPECT_EQ(std::set<kit::FileHandle>(handles.begin(), handles.end()).size(), handles.size());
    EXPECT_EQ(std::count(handles.begin(), handles.end(), 0u), 0);
    for (kit::FileHandle h : handles) EXPECT_EQ(kit::RawFileClose(h), 0);
}

TEST(RawFile, OpensOnlyRegularFiles) {
    TempFolder folder;
    folder.Write("file.png", "x");
    folder.MakeFolder("folder");
    folder.Link("link.png", "file.png");
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    // A pipe with no writer would block a plain open; it must fail at once instead.
    const char* refused[] = {"folder", "pipe", "missing.png", ""};
    for (const char* name : refused) {
        EXPECT_EQ(kit::RawFileOpen((folder / name).c_str(), 0, 1, 0), 0u) << name;
    }
    // A character device is refused like the folder and the pipe, because only regular files open.
    EXPECT_EQ(kit::RawFileOpen("/dev/null", 0, 1, 0), 0u);
    EXPECT_EQ(kit::RawFileOpen(nullptr, 0, 1, 0), 0u);

    // A symbolic link whose target is a regular file is accepted.
    kit::FileHandle link = kit::RawFileOpen((folder / "link.png").c_str(), 0, 1, 0);
    EXPECT_NE(link, 0u);
    kit::RawFileClose(link);
}

TEST(RawFile, BackslashSeparatesFoldersAndCaseCounts) {
    TempFolder folder;
    folder.Write("sub/File.dat", "x");
    kit::FileHandle h = kit::RawFileOpen((folder.Path() + "\\sub\\File.dat").c_str(), 0, 1, 0);
    EXPECT_NE(h, 0u);
    kit::RawFileClose(h);
    // The plain open matches case exactly, so this differently cased path fails.
    EXPECT_EQ(kit::RawFileOpen((folder / "SUB/FILE.DAT").c_str(), 0, 1, 0), 0u);
}

TEST(RawFile, ReadRefusesASizeThatOverflows) {
    TempFolder folder;
    folder.Write("f", "abc");
    kit::FileHandle h = kit::RawFileOpen((folder / "f").c_str(), 0, 1, 0);
    char buffer[4];
    // Half of SIZE_MAX times three blocks cannot be represented in size_t, so nothing is read. A
    // zero block size also reads nothing, and the unchanged position shows that no bytes were
    // taken.
    EXPECT_EQ(kit::RawFileRead(buffer, SIZE_MAX / 2, 3, h), 0u);
    EXPECT_EQ(kit::RawFileRead(buffer, 0, 3, h), 0u);
    EXPECT_EQ(kit::RawFileTell(h), 0);
    kit::RawFileClose(h);
}

// The archive file system looks for upper-cased archive paths.
TEST(RawFileNoCase, MatchesEachMissingComponentByItsFirstCaseBlindNameInListingOrder) {
    TempFolder folder;
    folder.Write("File/Sound/BGM.dat", "bgm");
    folder.Write("File/GRAPH.dat", "upper");
    folder.Write("File/Graph.dat", "mixed");
    folder.Write("File/graph.dat", "lower");
    folder.Write("file/other.dat", "other");

    struct Case { const char* path; const char* content; };
    // Matching works one component at a time: an exact name is taken when present, otherwise the
    // first case-blind name in listing order. Once a component is chosen there is no fallback to a
    // sibling, which is why FILE/OTHER.DAT fails.
    const Case cases[] = {
        {"FILE/SOUND/BGM.DAT", "bgm"},
        {"File/Sound/BGM.dat", "bgm"},
        {"File/Graph.dat", "mixed"},  // an exact name wins
        {"File/graph.dat", "lower"},
        {"FILE/GRAPH.DAT", "upper"},  // exact at the last component
        {"File/GRAPH.Dat", "upper"},  // else the first in listing order: GRAPH < Graph < graph
        {"FILE/OTHER.DAT", nullptr},  // "File" comes before "file" and holds no OTHER.DAT
        {"file/other.dat", "other"},
        {"FILE/MISSING.DAT", nullptr},
    };
    for (const Case& c : cases) {
        kit::FileHandle h = kit::RawFileOpenNoCase((folder / c.path).c_str(), 0, 1, 0);
        if (!c.content) {
            EXPECT_EQ(h, 0u) << c.path;
            continue;
        }
        ASSERT_NE(h, 0u) << c.path;
        char buffer[8] = {};
        // The zeroed buffer is longer than any content here, so the bytes read stay NUL-terminated
        // for the string comparison.
        kit::RawFileRead(buffer, 1, sizeof buffer, h);
        EXPECT_STREQ(buffer, c.content) << c.path;
        kit::RawFileClose(h);
    }
}

}  // namespace

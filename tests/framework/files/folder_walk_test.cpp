/*
 * Tests how ZUV::WalkResourceFolder goes through a folder pattern and hands each file with a
 * listed extension to a callback as a name and a path. The fixture builds a real tree with two
 * folder links and installs the plain file call table, which TearDown removes. The last test swaps
 * in fake search calls over a made-up tree. It checks that every search goes through the table,
 * and that every opened search is closed exactly once.
 */
#include "framework/files/folder_walk.h"

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "kit/system/file_call_table.h"
#include "tests/kit/system/temp_folder.h"

namespace {

using Taken = std::vector<std::pair<std::string, std::string>>;  // name, path

// Collects the callback's pairs in the order the walk hands them on.
Taken Walk(const std::string& pattern, const std::vector<std::string>& extensions) {
    Taken taken;
    ZUV::WalkResourceFolder(pattern, extensions,
                            [&](const std::string& name, const std::string& path) { taken.emplace_back(name, path); });
    return taken;
}

const std::vector<std::string> kImages = {"png", "jpg", "bmp"};

class FolderWalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        kit::SetFileCallTable(kit::GetPlainFileCallTable());
        for (const char* name : {"graph/A.png", "graph/b.png", "graph/a.b.png", "graph/x.PNG", "graph/noext",
                                 "graph/png", "graph/readme.txt", "graph/sub/b.png", "graph/sub/c.jpg",
                                 "graph/Zdir/deep/z.bmp", "replay/20240102030405.rep", "replay/old/1.rep"}) {
            tree_.Write(name, "data");
        }
        tree_.MakeFolder("graph/empty");
        // These links point back at the folder itself and at its parent, and the expected list
        // holds no path through either.
        tree_.Link("graph/loop", ".");
        tree_.Link("graph/loop2", "..");
    }
    void TearDown() override { kit::SetFileCallTable(nullptr); }
    TempFolder tree_;
};

TEST_F(FolderWalkTest, TakesMatchingFilesDepthFirstInSearchOrderWithTheirPaths) {
    // The walk runs from inside the tree, so relative patterns give relative paths.
    InFolder inside(tree_.Path());
    const Taken expected = {
        {"a.b.png", "graph/a.b.png"},  // the whole name is the key
        {"A.png", "graph/A.png"},
        {"b.png", "graph/b.png"},
        {"b.png", "graph/sub/b.png"},  // a later duplicate is handed on too; the caller keeps the first
        {"c.jpg", "graph/sub/c.jpg"},
        {"z.bmp", "graph/Zdir/deep/z.bmp"},
    };  // x.PNG (case counts), noext and png (no extension), readme.txt: not taken; the loops end at once
    EXPECT_EQ(Walk("graph/*", kImages), expected);
    EXPECT_EQ(Walk("replay/*", {"rep"}),
              (Taken{{"20240102030405.rep", "replay/20240102030405.rep"}, {"1.rep", "replay/old/1.rep"}}));
}

TEST_F(FolderWalkTest, AMissingOrEmptyFolderTakesNothing) {
    // A missing folder, an empty one and an empty extension list each give nothing and no failure.
    EXPECT_TRUE(Walk(tree_ / "missing/*", kImages).empty());
    EXPECT_TRUE(Walk(tree_ / "graph/empty/*", kImages).empty());
    EXPECT_TRUE(Walk(tree_ / "graph/*", {}).empty());
}

TEST_F(FolderWalkTest, APatternWithoutAFolderWalksTheCurrentOne) {
    InFolder inside(tree_ / "graph/sub");
    // With no folder part in the pattern, each path is the bare file name.
    EXPECT_EQ(Walk("*", kImages), (Taken{{"b.png", "b.png"}, {"c.jpg", "c.jpg"}}));
}

// A set serving a made-up tree: the walk reaches files only through the table, and closes every search
// it opened (and none it did not).
std::map<std::string, std::vector<kit::FileInfo>> g_tree;
std::vector<std::string> g_searched;
// Maps each open handle to its pattern and the index of the next entry to hand out.
std::map<kit::FindHandle, std::pair<std::string, size_t>> g_open;
int g_closed = 0;

kit::FileInfo Info(const char* name, int folder) {
    kit::FileInfo info;
    snprintf(info.name, sizeof info.name, "%s", name);
    info.directoryFlag = folder;
    return info;
}

kit::FindHandle FakeFindFirst(const char* pattern, kit::FileInfo* out) {
    g_searched.push_back(pattern);
    auto found = g_tree.find(pattern);
    // An empty listing opens nothing, so the walk must not close it.
    if (found == g_tree.end() || found->second.empty()) return -1;
    // Each handle is 100 plus the number of searches so far, so the first search gets 101 and the
    // second 102. The next entry starts at 1 because entry 0 is handed out here.
    kit::FindHandle h = 100 + static_cast<kit::FindHandle>(g_searched.size());
    g_open[h] = {pattern, 1};
    *out = found->second[0];
    return h;
}

int FakeFindNext(kit::FindHandle h, kit::FileInfo* out) {
    auto& [pattern, next] = g_open.at(h);
    const auto& entries = g_tree.at(pattern);
    if (next >= entries.size()) return -1;
    *out = entries[next++];
    return 0;
}

int FakeFindClose(kit::FindHandle h) {
    ++g_closed;
    // Every call is counted, and closing a handle that is not open fails. Together with g_open
    // this shows that opens and closes pair up.
    return g_open.erase(h) == 1 ? 0 : -1;
}

TEST_F(FolderWalkTest, SearchesOnlyThroughTheTable) {
    g_tree = {
        {"pack/*", {Info(".", 1), Info("..", 1), Info("b", 1), Info("e", 1), Info("one.wav", 0)}},
        {"pack/b/*", {Info(".", 1), Info("..", 1), Info("two.ogg", 0), Info("three.mp3", 0)}},
        // a folder whose own listing is empty: find first gives -1 and no close follows
    };
    // Copies the plain table so that any call not replaced below still reaches real files.
    kit::FileCallTable fake = *kit::GetPlainFileCallTable();
    fake.findFirst = FakeFindFirst;
    fake.findNext = FakeFindNext;
    fake.findClose = FakeFindClose;
    kit::SetFileCallTable(&fake);

    // The folders "b" and "e" are listed before one.wav, so they are walked first, in listing
    // order.
    EXPECT_EQ(Walk("pack/*", {"mp3", "wav", "ogg"}),
              (Taken{{"two.ogg", "pack/b/two.ogg"}, {"three.mp3", "pack/b/three.mp3"}, {"one.wav", "pack/one.wav"}}));
    // "." and ".." are never searched, while "e" is searched even though its listing is empty.
    EXPECT_EQ(g_searched, (std::vector<std::string>{"pack/*", "pack/b/*", "pack/e/*"}));
    EXPECT_EQ(g_closed, 2);
    EXPECT_TRUE(g_open.empty());
}

}  // namespace

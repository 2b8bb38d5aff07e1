/*
 * Checks that the kit's file calls, and the stream call set built on them, forward each argument
 * and result unchanged to the installed call table. kRecordingSet logs every call into g_calls and
 * returns values no real table would give, so a test sees both what went in and what came out.
 * Installing null falls back to the registered provider's table, or else to the plain one, and
 * SetFileCallTable keeps a copy of the table it is given. TearDown unregisters the provider and
 * then installs null, so each test starts on the plain table.
 */
#include "kit/system/file_call_table.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/system/raw_file.h"
#include "tests/kit/system/temp_folder.h"

namespace {

// A set that records each call with its arguments and answers with values no real set would give.
std::vector<std::string> g_calls;
// Their addresses let the recorder tell whether the caller's own pointer arrived, logging "buf" or
// "info" instead of "?".
char g_buffer[8];
kit::FileInfo g_info;

// Filled in field order, so each lambda's position picks the call it answers; 1 << 40 from tell
// and 1 << 33 from find-first check that 64-bit values are not cut.
const kit::FileCallTable kRecordingSet = {
    [](const char* path, int cache, int block, int async) -> kit::FileHandle {
        // The three flags are joined as digits: FileOpen("a/b.png", 1, 0, 1) is logged as "open
        // a/b.png 101".
        g_calls.push_back("open " + std::string(path) + " " + std::to_string(cache) + std::to_string(block) +
                          std::to_string(async));
        return 0xABCD;
    },
    [](kit::FileHandle h) { g_calls.push_back("close " + std::to_string(h)); return 11; },
    [](kit::FileHandle h) -> int64_t { g_calls.push_back("tell " + std::to_string(h)); return 1LL << 40; },
    [](kit::FileHandle h, int32_t offset, int origin) {
        g_calls.push_back("seek " + std::to_string(h) + " " + std::to_string(offset) + " " + std::to_string(origin));
        return 12;
    },
    [](void* buffer, size_t blockSize, size_t count, kit::FileHandle h) -> size_t {
        g_calls.push_back("read " + std::string(buffer == g_buffer ? "buf" : "?") + " " + std::to_string(blockSize) +
                          " " + std::to_string(count) + " " + std::to_string(h));
        return 13;
    },
    [](kit::FileHandle h) { g_calls.push_back("eof " + std::to_string(h)); return 14; },
    [](kit::FileHandle h) { g_calls.push_back("idle " + std::to_string(h)); return 15; },
    [](const char* path) { g_calls.push_back("setdir " + std::string(path)); return 16; },
    [](char* buffer, size_t size) {
        g_calls.push_back("getdir " + std::string(buffer == g_buffer ? "buf" : "?") + " " + std::to_string(size));
        return 17;
    },
    [](const char* pattern, kit::FileInfo* out) -> kit::FindHandle {
        g_calls.push_back("findfirst " + std::string(pattern) + (out == &g_info ? " info" : " ?"));
        return 1LL << 33;
    },
    [](kit::FindHandle h, kit::FileInfo* out) {
        g_calls.push_back("findnext " + std::to_string(h) + (out ? " info" : " null"));
        return 18;
    },
    [](kit::FindHandle h) { g_calls.push_back("findclose " + std::to_string(h)); return 19; },
};

class FileCallTableTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    // The provider goes first, because while one is registered, installing null brings back its
    // table instead of the plain one.
    void TearDown() override {
        kit::RegisterDefaultFileSystem(nullptr);
        kit::SetFileCallTable(nullptr);
    }
};

// Compares byte for byte, so two tables match only when every entry holds the same function.
bool SameSet(const kit::FileCallTable& a, const kit::FileCallTable& b) {
    return memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(FileCallTableTest, EveryPublicCallGoesThroughTheInstalledSetUnchanged) {
    EXPECT_EQ(kit::SetFileCallTable(&kRecordingSet), 0);
    EXPECT_EQ(kit::FileOpen("a/b.png", 1, 0, 1), 0xABCDu);
    EXPECT_EQ(kit::FileClose(7), 11);
    EXPECT_EQ(kit::FileTell(7), 1LL << 40);
    EXPECT_EQ(kit::FileSeek(7, -3, 2), 12);
    EXPECT_EQ(kit::FileRead(g_buffer, 5, 6, 7), 13u);
    EXPECT_EQ(kit::FileEof(7), 14);
    EXPECT_EQ(kit::FileIdleCheck(7), 15);
    EXPECT_EQ(kit::FileSetCurrentDir("dir"), 16);
    EXPECT_EQ(kit::FileGetCurrentDir(g_buffer, 260), 17);
    EXPECT_EQ(kit::FileFindFirst("x/*", &g_info), 1LL << 33);
    // The find handle 1 << 33 appears in the log as 8589934592.
    EXPECT_EQ(kit::FileFindNext(1LL << 33, nullptr), 18);
    EXPECT_EQ(kit::FileFindClose(1LL << 33), 19);

    // The stream set reaches the same installed table, so its calls are logged after the direct
    // ones.
    const kit::StreamCallSet* stream = kit::GetFileStreamCallSet();
    EXPECT_EQ(stream->tell(8), 1LL << 40);
    EXPECT_EQ(stream->seek(8, 4, 0), 12);
    EXPECT_EQ(stream->read(g_buffer, 1, 2, 8), 13u);
    EXPECT_EQ(stream->eof(8), 14);
    EXPECT_EQ(stream->idle(8), 15);
    EXPECT_EQ(stream->close(8), 11);

    const std::vector<std::string> expected = {
        "open a/b.png 101", "close 7", "tell 7", "seek 7 -3 2", "read buf 5 6 7", "eof 7", "idle 7",
        "setdir dir", "getdir buf 260", "findfirst x/* info", "findnext 8589934592 null",
        "findclose 8589934592", "tell 8", "seek 8 4 0", "read buf 1 2 8", "eof 8", "idle 8", "close 8",
    };
    EXPECT_EQ(g_calls, expected);
}

TEST_F(FileCallTableTest, ASetInstalledLaterServesHandlesOpenedBefore) {
    TempFolder folder;
    folder.Write("f", "x");
    kit::SetFileCallTable(nullptr);
    // Opened through the plain table, so h is a real open file.
    kit::FileHandle h = kit::FileOpen((folder / "f").c_str(), 0, 1, 0);
    ASSERT_NE(h, 0u);
    kit::SetFileCallTable(&kRecordingSet);
    // The close goes to the recording table, so the real file stays open and RawFileClose closes
    // it.
    EXPECT_EQ(kit::FileClose(h), 11);
    EXPECT_EQ(g_calls, std::vector<std::string>{"close " + std::to_string(h)});
    EXPECT_EQ(kit::RawFileClose(h), 0);
}

TEST_F(FileCallTableTest, NullInstallsTheDefaultSetAndTwiceLeavesTheSameSet) {
    // Nothing registered: the plain set.
    kit::SetFileCallTable(&kRecordingSet);
    kit::SetFileCallTable(nullptr);
    EXPECT_TRUE(SameSet(*kit::GetFileCallTable(), *kit::GetPlainFileCallTable()));
    kit::SetFileCallTable(nullptr);
    EXPECT_TRUE(SameSet(*kit::GetFileCallTable(), *kit::GetPlainFileCallTable()));

    // A registered provider: its set, again and again.
    const kit::FileSystemProvider provider = {nullptr, nullptr, &kRecordingSet};
    kit::RegisterDefaultFileSystem(&provider);
    EXPECT_EQ(kit::GetDefaultFileSystem(), &provider);
    kit::SetFileCallTable(nullptr);
    EXPECT_TRUE(SameSet(*kit::GetFileCallTable(), kRecordingSet));
    kit::SetFileCallTable(nullptr);
    EXPECT_TRUE(SameSet(*kit::GetFileCallTable(), kRecordingSet));
    EXPECT_EQ(kit::FileEof(3), 14);
}

TEST_F(FileCallTableTest, TheTableIsACopy) {
    kit::FileCallTable mine = kRecordingSet;
    kit::SetFileCallTable(&mine);
    // Changing the caller's table after installing it has no effect on the table in use.
    mine.eof = [](kit::FileHandle) { return 99; };
    EXPECT_EQ(kit::FileEof(3), 14);
}

TEST_F(FileCallTableTest, ClosingAFileHandleStreamClosesOnceAndClears) {
    kit::SetFileCallTable(&kRecordingSet);
    kit::FileHandle holder = 42;
    // Returns 0, not the table's 11, and zeroes the holder; the second call and the null holder
    // close nothing.
    EXPECT_EQ(kit::CloseFileHandleStream(&holder), 0);
    EXPECT_EQ(holder, 0u);
    EXPECT_EQ(kit::CloseFileHandleStream(&holder), 0);
    EXPECT_EQ(kit::CloseFileHandleStream(nullptr), 0);
    EXPECT_EQ(g_calls, std::vector<std::string>{"close 42"});
}

}  // namespace

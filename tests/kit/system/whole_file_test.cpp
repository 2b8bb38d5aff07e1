/*
 * Tests ReadWholeFile, which fills a byte vector with a file's contents and returns true only for
 * a regular file no larger than the given cap; on the failures checked here the vector is left
 * empty. Each test installs the plain file-call table in SetUp and clears it in TearDown, so a
 * test can swap in a changed copy of the table without it reaching the next test.
 */
#include "kit/system/whole_file.h"

#include <sys/stat.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/system/file_call_table.h"
#include "tests/kit/system/temp_folder.h"

namespace {

class WholeFileTest : public ::testing::Test {
protected:
    void SetUp() override { kit::SetFileCallTable(kit::GetPlainFileCallTable()); }
    void TearDown() override { kit::SetFileCallTable(nullptr); }
    TempFolder folder_;
};

TEST_F(WholeFileTest, ReadsEmptyAndNormalFilesWithinTheCap) {
    std::string bytes(1000, '\0');
    // Multiplying by 7 and wrapping to char gives varied bytes, zeros among them, so a read that
    // stopped early or altered binary data would not match.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    folder_.Write("empty.png", "");
    folder_.Write("image.png", bytes);

    // The vector starts with bytes in it, so the empty file's result shows that a read replaces
    // the contents rather than appending.
    std::vector<uint8_t> out{1, 2, 3};
    EXPECT_TRUE(kit::ReadWholeFile((folder_ / "empty.png").c_str(), &out, 1000));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(kit::ReadWholeFile((folder_ / "image.png").c_str(), &out, 1000));
    EXPECT_EQ(std::string(out.begin(), out.end()), bytes);
    // The cap is inclusive: 1000 bytes pass a cap of 1000, while a cap of 999 refuses them and
    // clears what the last read gave.
    EXPECT_FALSE(kit::ReadWholeFile((folder_ / "image.png").c_str(), &out, 999));
    EXPECT_TRUE(out.empty());
}

TEST_F(WholeFileTest, RefusesWhatIsNotARegularFile) {
    folder_.MakeFolder("folder");
    ASSERT_EQ(mkfifo((folder_ / "pipe").c_str(), 0600), 0);
    std::vector<uint8_t> out;
    for (const char* name : {"missing", "folder", "pipe"}) {
        EXPECT_FALSE(kit::ReadWholeFile((folder_ / name).c_str(), &out, 1 << 20)) << name;
    }
    // A character device that never ends is refused too.
    EXPECT_FALSE(kit::ReadWholeFile("/dev/zero", &out, 1 << 20));
}

// A set whose read comes up short: the one block is not whole, so nothing is given.
TEST_F(WholeFileTest, AShortReadIsAFailure) {
    folder_.Write("f", "abcdef");
    // A copy of the plain table, so only read is changed and every other call still reaches the
    // real file.
    kit::FileCallTable shortReads = *kit::GetPlainFileCallTable();
    shortReads.read = [](void*, size_t, size_t, kit::FileHandle) -> size_t { return 0; };
    kit::SetFileCallTable(&shortReads);
    std::vector<uint8_t> out;
    EXPECT_FALSE(kit::ReadWholeFile((folder_ / "f").c_str(), &out, 100));
    EXPECT_TRUE(out.empty());
}

}  // namespace

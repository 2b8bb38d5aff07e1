#include "frontend/records/safe_write.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/kit/system/open_descriptors.h"
#include "tests/frontend/records/records_fixture.h"
#include "tests/kit/system/child_process.h"

namespace {

namespace fs = std::filesystem;

const std::vector<uint8_t> kOld = {1, 2, 3, 4};
const std::vector<uint8_t> kNew = {5, 6, 7, 8, 9};

bool Replace(const std::vector<uint8_t>& bytes, bool (*beforeReplacing)() = [] { return true; }) {
    return ReplaceFile("data.bin", "data.bin.tmp", bytes, beforeReplacing);
}

mode_t ModeOf(const char* name) {
    struct stat info;
    return stat(name, &info) == 0 ? info.st_mode & 07777 : 0;
}

class SafeWriteTest : public RecordsTest {};

// A first save makes the file readable by all and writable by its owner, less what the player's umask
// takes away: never executable, never writable by others.
TEST_F(SafeWriteTest, ANewFileTakesReadableByAllLessTheUmask) {
    for (const mode_t mask : {mode_t{0}, mode_t{022}, mode_t{077}}) {
        fs::remove("data.bin");
        const mode_t before = umask(mask);
        EXPECT_TRUE(Replace(kNew)) << std::oct << mask;
        umask(before);
        EXPECT_EQ(ModeOf("data.bin"), 0644 & ~mask) << std::oct << mask;
        EXPECT_EQ(Bytes("data.bin"), kNew) << std::oct << mask;
    }
}

// A save happens once a name is entered; each one that kept a file open would, over a long session, run the
// game out of descriptors. Every way through lets go of what it opened, the copy included.
TEST_F(SafeWriteTest, NoSaveOrCopyKeepsAFileOpen) {
    struct Case {
        const char* what;
        bool (*work)();
        bool done;
    };
    const Case cases[] = {
        {"first save", [] { return Replace(kNew); }, true},
        {"save over a file", [] { return Replace(kOld); }, true},
        {"save stopped before the rename", [] { return Replace(kNew, [] { return false; }); }, false},
        {"copy", [] { return CopyToFreeName("data.bin", "data.bin.kept").has_value(); }, true},
        {"copy of nothing", [] { return CopyToFreeName("missing.bin", "missing.bin.kept").has_value(); }, false},
    };
    for (const Case& c : cases) {
        const int before = OpenDescriptors();
        EXPECT_EQ(c.work(), c.done) << c.what;
        EXPECT_EQ(OpenDescriptors(), before) << c.what;
    }
    EXPECT_EQ(Bytes("data.bin"), kOld);
    EXPECT_FALSE(fs::exists("data.bin.tmp"));
    EXPECT_FALSE(fs::exists("missing.bin.kept"));
}

// A name the system cannot even look at (a link that loops back on itself) is neither replaced nor
// reported saved: the link stays as it was.
TEST_F(SafeWriteTest, ANameThatCannotBeLookedAtIsLeftAlone) {
    fs::create_symlink("data.bin", "data.bin");
    EXPECT_FALSE(Replace(kNew));
    EXPECT_TRUE(fs::is_symlink("data.bin"));
    EXPECT_FALSE(fs::exists(fs::symlink_status("data.bin.tmp")));
}

// Where the folder takes no new file and the file is written in place, a disk that fills part way is a
// failed save, however well the file closes afterwards; and the descriptor is let go either way. Run as an
// ordinary user, for whom a closed folder is closed, with no file allowed past 2 bytes.
TEST_F(SafeWriteTest, AWriteInPlaceThatRunsOutOfRoomFails) {
    const std::optional<PlainUser> user = FindPlainUser();
    if (!user) GTEST_SKIP() << "root finds no ordinary user to run as";
    WorkFolder::Write("data.bin", kOld);
    ASSERT_EQ(chown("data.bin", user->uid, user->gid), 0);
    const std::string folder = fs::current_path().string();
    struct Case {
        const char* what;
        rlim_t limit;
        ChildResult result;
    };
    for (const Case& c : {Case{"room for all", RLIM_INFINITY, ChildResult::kTrue},
                          Case{"room for 2 bytes", 2, ChildResult::kFalse}}) {
        ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
        const rlim_t limit = c.limit;
        const ChildResult written = RunInChild(
            [limit] {
                const rlimit size{limit, limit};
                signal(SIGXFSZ, SIG_IGN);
                const int before = OpenDescriptors();
                return setrlimit(RLIMIT_FSIZE, &size) == 0 && Replace(kNew) && OpenDescriptors() == before;
            },
            true);
        ASSERT_EQ(chmod(folder.c_str(), 0700), 0);
        if (written == ChildResult::kNoPlainUser) GTEST_SKIP() << "the child could not become an ordinary user";
        EXPECT_EQ(written, c.result) << c.what;
        EXPECT_FALSE(fs::exists("data.bin.tmp")) << c.what;
    }
}

// The copy of a refused table takes the first free name of up to 999; when every one is taken nothing is
// copied (and the caller then leaves the table alone), and none of the older copies is touched.
TEST_F(SafeWriteTest, ACopyTakesTheFirstFreeNameAndNeverOverwrites) {
    WorkFolder::Write("data.bin", kOld);
    WorkFolder::Write("data.bin.kept", {0});
    for (int number = 2; number <= 998; ++number) {
        WorkFolder::Write("data.bin.kept." + std::to_string(number), {static_cast<uint8_t>(number)});
    }
    EXPECT_EQ(CopyToFreeName("data.bin", "data.bin.kept"), std::optional<std::string>("data.bin.kept.999"));
    EXPECT_EQ(Bytes("data.bin.kept.999"), kOld);

    EXPECT_EQ(CopyToFreeName("data.bin", "data.bin.kept"), std::nullopt);
    EXPECT_FALSE(fs::exists("data.bin.kept.1000"));
    EXPECT_EQ(Bytes("data.bin.kept"), std::vector<uint8_t>{0});
    EXPECT_EQ(Bytes("data.bin.kept.998"), std::vector<uint8_t>{998 % 256});
    EXPECT_EQ(Bytes("data.bin.kept.999"), kOld);
}

// A copy holds the whole file and its mode, whatever its length against the blocks it is copied in.
TEST_F(SafeWriteTest, ACopyHoldsTheWholeFile) {
    for (const size_t size : {size_t{0}, size_t{1}, size_t{65536}, size_t{65537}}) {
        std::vector<uint8_t> bytes(size);
        for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 1);
        WorkFolder::Write("data.bin", bytes);
        ASSERT_EQ(chmod("data.bin", 0640), 0);
        fs::remove("data.bin.kept");
        EXPECT_EQ(CopyToFreeName("data.bin", "data.bin.kept"), std::optional<std::string>("data.bin.kept")) << size;
        EXPECT_EQ(Bytes("data.bin.kept"), bytes) << size;
        EXPECT_EQ(ModeOf("data.bin.kept"), 0640u) << size;
    }
}

// A copy the disk has no room for is no copy: the caller would otherwise write over the only whole table.
// What was begun is removed.
TEST_F(SafeWriteTest, ACopyThatRunsOutOfRoomIsNoCopy) {
    WorkFolder::Write("data.bin", kOld);
    const ChildResult copied = RunInChild(
        [] {
            const rlimit size{2, 2};
            signal(SIGXFSZ, SIG_IGN);
            return setrlimit(RLIMIT_FSIZE, &size) == 0 && CopyToFreeName("data.bin", "data.bin.kept").has_value();
        },
        false);
    EXPECT_EQ(copied, ChildResult::kFalse);
    EXPECT_FALSE(fs::exists("data.bin.kept"));
    EXPECT_EQ(Bytes("data.bin"), kOld);
}

}  // namespace

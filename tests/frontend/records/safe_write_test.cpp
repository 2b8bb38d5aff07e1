#include "frontend/records/safe_write.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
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
#include "tests/frontend/records/refused_calls.h"
#include "tests/kit/system/temp_folder.h"

namespace {

namespace fs = std::filesystem;

const std::vector<uint8_t> kOld = {1, 2, 3, 4};
const std::vector<uint8_t> kNew = {5, 6, 7, 8, 9};

bool Replace(const std::vector<uint8_t>& bytes, bool (*beforeReplacing)() = [] { return true; }) {
    return ReplaceFile("data.bin", "data.bin.tmp", bytes, beforeReplacing);
}

constexpr off_t kLargestCopy = 65537;

std::optional<std::string> Keep(const char* name, off_t largestCopy = kLargestCopy) {
    return KeepUnderFreeName(name, std::string(name) + ".kept", largestCopy);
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
        {"save beside a leftover",
         [] {
             WorkFolder::Write("data.bin.tmp.9.9", kNew);
             return Replace(kOld);
         },
         true},
        {"save stopped before the rename", [] { return Replace(kNew, [] { return false; }); }, false},
        {"second name", [] { return Keep("data.bin").has_value(); }, true},
        {"second name of nothing", [] { return Keep("missing.bin").has_value(); }, false},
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

// A refused table is kept under the first free name of up to 999; when every one is taken nothing is kept
// (and the caller then leaves the table alone), and none of the older ones is touched.
TEST_F(SafeWriteTest, AKeptFileTakesTheFirstFreeNameAndNeverOverwrites) {
    WorkFolder::Write("data.bin", kOld);
    WorkFolder::Write("data.bin.kept", {0});
    for (int number = 2; number <= 998; ++number) {
        WorkFolder::Write("data.bin.kept." + std::to_string(number), {static_cast<uint8_t>(number)});
    }
    EXPECT_EQ(Keep("data.bin"), std::optional<std::string>("data.bin.kept.999"));
    EXPECT_EQ(Bytes("data.bin.kept.999"), kOld);

    EXPECT_EQ(Keep("data.bin"), std::nullopt);
    EXPECT_EQ(errno, EEXIST);
    EXPECT_FALSE(fs::exists("data.bin.kept.1000"));
    EXPECT_EQ(Bytes("data.bin.kept"), std::vector<uint8_t>{0});
    EXPECT_EQ(Bytes("data.bin.kept.998"), std::vector<uint8_t>{998 % 256});
    EXPECT_EQ(Bytes("data.bin.kept.999"), kOld);
}

// A file is kept by a second name: the same file, at once, whatever its size (a damaged table of gigabytes
// is no slower to keep than a sound one). Where the file system gives no second names it is copied whole
// with its mode, up to the largest copy: a larger one is not kept, and nothing is begun.
TEST_F(SafeWriteTest, AFileIsKeptByASecondNameOrCopiedUpToTheLargestCopy) {
    struct Case {
        off_t size;
        bool secondNames;
        bool kept;
    };
    const Case cases[] = {
        {0, false, true},     {1, false, true},      {65536, false, true}, {kLargestCopy, false, true},
        {kLargestCopy + 1, false, false}, {kLargestCopy + 1, true, true}, {off_t{1} << 31, true, true},
        {off_t{1} << 31, false, false},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.size) + (c.secondNames ? " bytes, second names" : " bytes, copies");
        fs::remove("data.bin.kept");
        std::vector<uint8_t> bytes;
        if (c.size <= kLargestCopy) {
            for (off_t i = 0; i < c.size; ++i) bytes.push_back(static_cast<uint8_t>(i * 7 + 1));
            WorkFolder::Write("data.bin", bytes);
        } else {  // a sparse file: no room on the disk, and no time to write it
            WorkFolder::Write("data.bin", {});
            ASSERT_EQ(truncate("data.bin", c.size), 0);
        }
        ASSERT_EQ(chmod("data.bin", 0640), 0);
        const bool secondNames = c.secondNames;
        const ChildResult run = RunInChild(
            [secondNames] {
                if (!secondNames && !RefuseHardLinks()) return false;
                const std::optional<std::string> kept = Keep("data.bin");
                return kept == std::optional<std::string>("data.bin.kept") || (!kept && errno == EFBIG);
            },
            false);
        ASSERT_EQ(run, ChildResult::kTrue) << what;
        EXPECT_EQ(fs::exists("data.bin.kept"), c.kept) << what;
        if (!c.kept) continue;
        EXPECT_EQ(InodeOf("data.bin.kept") == InodeOf("data.bin"), c.secondNames) << what;
        EXPECT_EQ(ModeOf("data.bin.kept"), 0640u) << what;
        EXPECT_EQ(fs::file_size("data.bin.kept"), static_cast<uintmax_t>(c.size)) << what;
        if (!bytes.empty()) {
            EXPECT_EQ(Bytes("data.bin.kept"), bytes) << what;
        }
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
            return RefuseHardLinks() && setrlimit(RLIMIT_FSIZE, &size) == 0 && Keep("data.bin").has_value();
        },
        false);
    EXPECT_EQ(copied, ChildResult::kFalse);
    EXPECT_FALSE(fs::exists("data.bin.kept"));
    EXPECT_EQ(Bytes("data.bin"), kOld);
}

// Each save writes a temporary file of its own and holds it while it writes. What a save that died left
// behind (no one holds it) goes before a new save; a file another save holds, a link (never followed) and
// names that are not temporary ones stay as they are.
TEST_F(SafeWriteTest, LeftoversOfSavesThatDiedGoAndAFileASaveHoldsStays) {
    TempFolder outside;
    const std::string target = outside / "target";
    WorkFolder::Write(target, kOld);
    WorkFolder::Write("data.bin", kOld);
    for (const char* leftover :
         {"data.bin.tmp", "data.bin.tmp.77.3", "data.bin.tmp.held", "data.bin.tmpx", "data.bin.tmp-not-a-leftover"}) {
        WorkFolder::Write(leftover, kOld);
    }
    fs::create_symlink(target, "data.bin.tmp.link");
    const int held = open("data.bin.tmp.held", O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);

    EXPECT_TRUE(Replace(kNew));
    close(held);
    EXPECT_EQ(Bytes("data.bin"), kNew);
    EXPECT_FALSE(fs::exists("data.bin.tmp"));
    EXPECT_FALSE(fs::exists("data.bin.tmp.77.3"));
    EXPECT_EQ(Bytes("data.bin.tmp.held"), kOld);
    EXPECT_EQ(Bytes("data.bin.tmpx"), kOld);
    EXPECT_EQ(Bytes("data.bin.tmp-not-a-leftover"), kOld);
    EXPECT_TRUE(fs::is_symlink("data.bin.tmp.link"));
    EXPECT_EQ(Bytes(target), kOld);
    EXPECT_EQ(NamesStartingWith("data.bin.tmp."), 2) << "the save's own temporary file was left behind";
}

}  // namespace

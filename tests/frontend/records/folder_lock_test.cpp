#include "frontend/records/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>

#include <gtest/gtest.h>

#include "tests/kit/system/open_descriptors.h"
#include "tests/framework/work_folder.h"
#include "tests/kit/system/child_process.h"

namespace {

// The lock on the working folder is taken at once when it is free and let go with its holder; a holder
// that never lets go (another instance stuck while it saves) is waited on for the longest wait, no more,
// and the work goes on without the lock.
TEST(FolderLockTest, TakenWhenFreeLetGoAtTheEndAndGivenUpOnAHolderThatNeverLetsGo) {
    WorkFolder folder;
    const int held = OpenDescriptors();
    {
        const FolderLock first;
        EXPECT_TRUE(first.held);
    }
    {
        const FolderLock again;
        EXPECT_TRUE(again.held) << "the first lock was not let go";
    }
    EXPECT_EQ(OpenDescriptors(), held);

    const int other = open(".", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    const ChildResult run = RunInChild(
        [] {
            const auto start = std::chrono::steady_clock::now();
            const FolderLock stuck;
            const auto waited = std::chrono::steady_clock::now() - start;
            return !stuck.held && waited >= std::chrono::milliseconds(FolderLock::kLongestWaitMilliseconds);
        },
        false, 10);
    EXPECT_EQ(run, ChildResult::kTrue);
    close(other);
}

}  // namespace

#include "frontend/records/file_holder.h"

#include <gtest/gtest.h>

#include "tests/framework/work_folder.h"
#include "tests/kit/system/open_descriptors.h"

namespace {

// The score table is read on every visit of the title and each replay on every visit of the replay list: a
// holder that kept its file open would, over a long session, run the game out of descriptors, and then no
// record could be read or saved.
TEST(FileHolderTest, EveryWayOfFinishingLetsGoOfTheFile) {
    WorkFolder folder;
    WorkFolder::Write("held.bin", {1, 2, 3});
    struct Case {
        const char* what;
        void (*use)();
    };
    const Case cases[] = {
        {"read and let go", [] {
             FileHolder holder("held.bin", "rb");
             ASSERT_TRUE(holder.opened);
         }},
        {"written and closed", [] {
             FileHolder holder("written.bin", "wb");
             ASSERT_TRUE(holder.opened);
             ASSERT_GE(std::fputs("record", holder.fp), 0);
             EXPECT_TRUE(holder.Close());
         }},
    };
    for (const Case& c : cases) {
        const int before = OpenDescriptors();
        for (int i = 0; i < 3; ++i) c.use();
        EXPECT_EQ(OpenDescriptors(), before) << c.what;
    }
    EXPECT_EQ(WorkFolder::Read("written.bin"), "record");
}

}  // namespace

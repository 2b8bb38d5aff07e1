#include "scenes/start/data_check.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "archive/archive_settings.h"
#include "tests/framework/work_folder.h"
#include "tests/kit/system/child_process.h"

namespace {

namespace fs = std::filesystem;

// As an ordinary user (root's tests take one in a child process): an archive or folder of the game data that
// is there but may not be read is named with the reason, not as missing.
TEST(DataCheck, NamesWhatIsThereButMayNotBeRead) {
    if (!FindPlainUser()) GTEST_SKIP() << "root finds no ordinary user to run as";
    const WorkFolder work;
    SetArchiveExtension(kGameArchiveExtension);
    struct Case {
        const char* archive;           // made with mode 0, when not null
        int folderMode;                // of the folder "graph", when not -1
        const char* problem;           // the first one named, the graph part's
        bool archiveIsFolder = false;  // the archive is made as a folder anyone may read instead
    };
    const Case cases[] = {
        {nullptr, -1, "neither graph.dat nor the folder graph is there"},
        {"graph.dat", -1, "graph.dat cannot be read (permission denied)"},
        {"GRAPH.DAT", -1, "graph.dat cannot be read (permission denied)"},
        {"graph.dat", -1, "graph.dat cannot be read (not a regular file)", true},
        {nullptr, 0, "the folder graph cannot be read (permission denied)"},
        {nullptr, 0444, "the folder graph cannot be read (permission denied)"},  // listed, but not entered
        {"graph.dat", 0, "graph.dat cannot be read (permission denied); the folder graph cannot be read (permission denied)"},
    };
    ASSERT_EQ(chmod(".", 0755), 0);
    for (const Case& c : cases) {
        fs::create_directory("file");
        if (c.archiveIsFolder) {
            fs::create_directories(fs::path("file") / c.archive);
        } else if (c.archive != nullptr) {
            WorkFolder::Write(fs::path("file") / c.archive, {1, 2, 3});
            ASSERT_EQ(chmod((std::string("file/") + c.archive).c_str(), 0), 0);
        }
        if (c.folderMode != -1) {
            WorkFolder::Write("file/graph/a.png", {1});
            ASSERT_EQ(chmod("file/graph", static_cast<mode_t>(c.folderMode)), 0);
        }
        const std::string expected = ": " + std::string(c.problem) + "; ";
        const ChildResult named = RunInChild(
            [&expected] {
                const std::string line = DescribeUnreadableData();
                if (line.find(expected) != std::string::npos) return true;
                std::fprintf(stderr, "said: %s\n", line.c_str());
                return false;
            },
            true);
        if (fs::exists("file/graph")) fs::permissions("file/graph", fs::perms::owner_all);
        fs::remove_all("file");
        if (named == ChildResult::kNoPlainUser) GTEST_SKIP() << "the child could not become an ordinary user";
        EXPECT_EQ(named, ChildResult::kTrue) << c.problem;
    }
    SetArchiveExtension(nullptr);
}

}  // namespace

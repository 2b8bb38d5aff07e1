#include "scenes/start/data_check.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/archive_format.h"
#include "archive/archive_key.h"
#include "archive/archive_reader.h"
#include "archive/archive_settings.h"
#include "tests/framework/work_folder.h"
#include "tests/kit/system/child_process.h"

namespace {

namespace fs = std::filesystem;

void WriteUnreadable(const fs::path& path) {
    WorkFolder::Write(path, {1, 2, 3});
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
}

void WriteGraphFolder(mode_t mode) {
    WorkFolder::Write("file/graph/a.png", {1});
    ASSERT_EQ(chmod("file/graph", mode), 0);
}

// The head of an archive whose table block is one byte larger than the reader takes, and a file that holds
// nothing more: that is refused before the file's size is looked at. Scrambled with the fallback key, which
// the reader tries whatever key is in force.
void WriteArchiveWithATableTooLarge(const fs::path& path) {
    ArchiveHeader header;
    header.magic = kArchiveMagic;
    header.version = kMaxArchiveVersion;
    header.tableBlockSize = static_cast<uint32_t>(kMaxTableBlockSize + 1);
    header.tableBlockOffset = HeaderSize(kMaxArchiveVersion);
    std::vector<uint8_t> bytes(HeaderSize(kMaxArchiveVersion));
    StoreArchiveHeader(bytes.data(), header);
    XorByOffset(bytes.size(), bytes.data(), 0, FallbackArchiveKey());
    WorkFolder::Write(path, bytes);
}

// Whether the line names problem as one of its problems (they follow the folder's name and ": ", each
// ended by "; " but the last).
bool Names(const std::string& line, const std::string& problem) {
    const std::string padded = line + "; ";
    return padded.find(": " + problem + "; ") != std::string::npos ||
           padded.find("; " + problem + "; ") != std::string::npos;
}

// As an ordinary user (root's tests take one in a child process): a part of the game data or a demo replay
// that is there but cannot be read is named with its reason, not as missing.
TEST(DataCheck, NamesWhatIsThereButCannotBeReadWithItsReason) {
    if (!FindPlainUser()) GTEST_SKIP() << "root finds no ordinary user to run as";
    const WorkFolder work;
    SetArchiveExtension(kGameArchiveExtension);
    struct Case {
        void (*make)();  // what is put into "file" (made empty) beside nothing else
        const char* problem;
    };
    const Case cases[] = {
        {[] {}, "neither graph.dat nor the folder graph is there"},
        {[] { WriteUnreadable("file/graph.dat"); }, "graph.dat cannot be read (permission denied)"},
        {[] { WriteUnreadable("file/GRAPH.DAT"); }, "graph.dat cannot be read (permission denied)"},
        {[] { fs::create_directories("file/graph.dat"); }, "graph.dat cannot be read (not a regular file)"},
        {[] { WriteGraphFolder(0); }, "the folder graph cannot be read (permission denied)"},
        {[] { WriteGraphFolder(0444); }, "the folder graph cannot be read (permission denied)"},  // listed, not entered
        {[] {
             WriteUnreadable("file/graph.dat");
             WriteGraphFolder(0);
         },
         "graph.dat cannot be read (permission denied); the folder graph cannot be read (permission denied)"},
        {[] { WriteArchiveWithATableTooLarge("file/graph.dat"); },
         "graph.dat cannot be read (its tables are too large for the bound of 256 MiB)"},
        {[] { WriteUnreadable("file/data/act.rep"); },
         "the demo replay data/act.rep cannot be read (permission denied)"},
    };
    ASSERT_EQ(chmod(".", 0755), 0);
    for (const Case& c : cases) {
        fs::create_directory("file");
        c.make();
        const ChildResult named = RunInChild(
            [&c] {
                const std::string line = DescribeUnreadableData();
                if (Names(line, c.problem)) return true;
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

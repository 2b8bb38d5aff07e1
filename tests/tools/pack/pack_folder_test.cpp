/*
 * Packs folders on disk with PackFolder and reads the result back through the game's reader, using
 * ArchiveOpenFile with kArchiveKeyString and then ReadWhole and List. The fixture gives each test
 * a temporary folder, reached through root_. The game-data tests work on the build's run folder
 * instead, and they skip when it holds no generated or packed data. The tests cover what gets
 * packed, how names are listed, the refusals, and the absence of leftover files.
 */
#include "tools/pack/pack_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "archive/archive_settings.h"
#include "tests/kit/system/temp_folder.h"
#include "tests/tools/pack/archive_fixtures.h"

namespace {

using namespace fixtures;
namespace fs = std::filesystem;

class PackFolderTest : public testing::Test {
protected:
    TempFolder folder_;
    // This initialiser relies on folder_ being declared first, so that the folder exists before
    // its path is taken.
    const fs::path root_ = folder_.Path();
};

TEST_F(PackFolderTest, PacksTheFolderContentsAndReadsThemBack) {
    const fs::path graph = root_ / "graph";
    folder_.Write("graph/a.png", Text("png"));
    folder_.Write("graph/sprites/big.bmp", Compressible(100000));
    folder_.Write("graph/sprites/empty", Bytes{});
    folder_.MakeFolder("graph/nothing");
    folder_.Write("outside.txt", Text("outside"));
    // One link leads to a file outside the folder, and the next makes a loop back to the root. The
    // listing below shows that neither is packed.
    fs::create_symlink(root_ / "outside.txt", graph / "link.txt");
    fs::create_directory_symlink(root_, graph / "loop");

    // The trailing slash is dropped: the archive is named after the folder and placed beside it.
    const std::string archivePath = ArchivePathFor(graph.string() + "/", kGameArchiveExtension);
    EXPECT_EQ(archivePath, (root_ / "graph.dat").string());
    std::string error;
    ASSERT_TRUE(PackFolder(graph.string(), archivePath, PackOptions{}, &error)) << error;
    // A successful pack leaves no ".part" file behind.
    EXPECT_FALSE(fs::exists(archivePath + ".part"));

    ArchiveReaderState state;
    ASSERT_EQ(ArchiveOpenFile(&state, archivePath.c_str(), kArchiveKeyString), 0);
    // Stored as a.png yet found as "A.PNG", so look-ups ignore case.
    EXPECT_EQ(ReadWhole(&state, "A.PNG"), Text("png"));
    EXPECT_EQ(ReadWhole(&state, "sprites/big.bmp"), Compressible(100000));
    // Links are neither packed nor followed.
    EXPECT_EQ(List(state, "*"), (std::vector<std::string>{"./", "a.png", "nothing/", "sprites/"}));
    EXPECT_EQ(List(state, "nothing/*"), (std::vector<std::string>{"./", "../"}));
    ArchiveClose(&state);
    // Packing packs where it pays.
    EXPECT_LT(fs::file_size(archivePath), 20000u);
}

TEST_F(PackFolderTest, RefusesWhatTheGameCouldNotRead) {
    std::string error;
    EXPECT_FALSE(PackFolder((root_ / "none").string(), (root_ / "none.dat").string(), PackOptions{}, &error));
    EXPECT_FALSE(error.empty());

    // Two names that differ only in case: the game would find one of them only.
    folder_.Write("twice/a.png", Text("lower"));
    // These two names differ only in case.
    folder_.Write("twice/A.png", Text("upper"));
    error.clear();
    EXPECT_FALSE(PackFolder((root_ / "twice").string(), (root_ / "twice.dat").string(), PackOptions{}, &error));
    EXPECT_NE(error.find("case"), std::string::npos) << error;
    // A refused pack leaves no archive at the destination.
    EXPECT_FALSE(fs::exists(root_ / "twice.dat"));
}

// Every file of the generated game data packs and reads back byte for byte (the packer reads each file back
// with the game's reader).
TEST(PackGameData, EveryGeneratedFileReadsBack) {
    const fs::path data = fs::path(VORLA_RUN_DIR) / "file";
    if (!fs::is_directory(data)) GTEST_SKIP() << "no generated data in " << data;
    const TempFolder folder;
    std::string error;
    // Success requires every file to read back equal.
    EXPECT_TRUE(PackFolder(data.string(), folder / "file.dat", PackOptions{}, &error)) << error;
}

// The run folder's archives hold every generated file with the bytes the generator wrote beside them.
TEST(PackGameData, RunFolderArchivesHoldEveryFile) {
    const fs::path data = fs::path(VORLA_RUN_DIR) / "file";
    if (!fs::exists(data / "graph.dat")) GTEST_SKIP() << "no packed data in " << data;
    size_t files = 0;
    for (const char* folder : {"graph", "mask", "sound"}) {
        ArchiveReaderState state;
        ASSERT_EQ(ArchiveOpenFile(&state, (data / folder).concat(".dat").c_str(), kArchiveKeyString), 0) << folder;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(data / folder)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const Bytes plain((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // Each file is looked up by its path relative to its folder, such as a path under
            // sprites inside graph.
            EXPECT_EQ(ReadWhole(&state, fs::relative(entry.path(), data / folder).c_str()), plain) << entry.path();
            ++files;
        }
        ArchiveClose(&state);
    }
    // More than 70 files must have been compared across the three archives.
    EXPECT_GT(files, 70u);
}

}  // namespace

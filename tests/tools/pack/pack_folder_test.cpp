#include "tools/pack/pack_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "archive/archive_settings.h"
#include "tests/tools/pack/archive_fixtures.h"

namespace {

using namespace fixtures;
namespace fs = std::filesystem;

void WriteBytes(const fs::path& path, const Bytes& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class PackFolderTest : public testing::Test {
protected:
    void SetUp() override {
        char folder[] = "/tmp/vorla_pack_XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        root_ = folder;
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
};

TEST_F(PackFolderTest, PacksTheFolderContentsAndReadsThemBack) {
    const fs::path graph = root_ / "graph";
    WriteBytes(graph / "a.png", Text("png"));
    WriteBytes(graph / "sprites" / "big.bmp", Compressible(100000));
    WriteBytes(graph / "sprites" / "empty", {});
    fs::create_directories(graph / "nothing");
    WriteBytes(root_ / "outside.txt", Text("outside"));
    fs::create_symlink(root_ / "outside.txt", graph / "link.txt");
    fs::create_directory_symlink(root_, graph / "loop");

    const std::string archivePath = ArchivePathFor(graph.string() + "/", kGameArchiveExtension);
    EXPECT_EQ(archivePath, (root_ / "graph.dat").string());
    std::string error;
    ASSERT_TRUE(PackFolder(graph.string(), archivePath, PackOptions{}, &error)) << error;
    EXPECT_FALSE(fs::exists(archivePath + ".part"));

    ArchiveReaderState state;
    ASSERT_EQ(ArchiveOpenFile(&state, archivePath.c_str(), kArchiveKeyString), 0);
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
    WriteBytes(root_ / "twice" / "a.png", Text("lower"));
    WriteBytes(root_ / "twice" / "A.png", Text("upper"));
    error.clear();
    EXPECT_FALSE(PackFolder((root_ / "twice").string(), (root_ / "twice.dat").string(), PackOptions{}, &error));
    EXPECT_NE(error.find("case"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(root_ / "twice.dat"));
}

// Every file of the generated game data packs and reads back byte for byte (the packer reads each file back
// with the game's reader).
TEST(PackGameData, EveryGeneratedFileReadsBack) {
    const fs::path data = fs::path(VORLA_RUN_DIR) / "file";
    if (!fs::is_directory(data)) GTEST_SKIP() << "no generated data in " << data;
    char folder[] = "/tmp/vorla_pack_data_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    std::string error;
    EXPECT_TRUE(PackFolder(data.string(), (fs::path(folder) / "file.dat").string(), PackOptions{}, &error)) << error;
    fs::remove_all(folder);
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
            EXPECT_EQ(ReadWhole(&state, fs::relative(entry.path(), data / folder).c_str()), plain) << entry.path();
            ++files;
        }
        ArchiveClose(&state);
    }
    EXPECT_GT(files, 70u);
}

}  // namespace

// The archive-aware file operations over real folders: archives beside the folders they serve.
#include "archive/archive_file_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "archive/archive_settings.h"
#include "kit/system/log.h"
#include "kit/system/raw_file.h"
#include "kit/system/whole_file.h"
#include "tests/kit/system/temp_folder.h"
#include "tests/tools/pack/archive_fixtures.h"

namespace {

using namespace fixtures;
namespace fs = std::filesystem;

// Reads a file whole the way the kit's loaders do; nothing when it does not open.
std::optional<Bytes> ReadThrough(const char* path) {
    const kit::FileHandle handle = ArcFileOpen(path, 0, 1, 0);
    if (handle == 0) return std::nullopt;
    EXPECT_EQ(ArcFileSeek(handle, 0, 2), 0);
    const int64_t size = ArcFileTell(handle);
    EXPECT_EQ(ArcFileSeek(handle, 0, 0), 0);
    Bytes bytes(static_cast<size_t>(size));
    EXPECT_EQ(ArcFileRead(bytes.data(), bytes.size(), 1, handle), size > 0 ? 1u : 0u);
    EXPECT_EQ(ArcFileClose(handle), 0);
    return bytes;
}

std::vector<std::string> ListThrough(const char* pattern) {
    std::vector<std::string> names;
    kit::FileInfo info;
    const kit::FindHandle find = ArcFindFirst(pattern, &info);
    if (find == -1) return names;
    do {
        names.push_back(std::string(info.name) + (info.directoryFlag == 1 ? "/" : ""));
    } while (ArcFindNext(find, &info) == 0);
    EXPECT_EQ(ArcFindClose(find), 0);
    return names;
}

class ArchiveFileSystem : public testing::Test {
protected:
    void SetUp() override {
        SetArchiveExtension(kGameArchiveExtension);
        SetArchiveKeyString(kArchiveKeyString);
        ASSERT_EQ(ArcFsInit(), 0);
        // The game's layout: "file.dat" serves file/graph and file/sound; the same names on disk differ.
        WriteArchive("file.dat", Folder("", {
            Folder("graph", {File("a.png", Text("archived a")), File("Ten.bin", Compressible(10)),
                             File("zero.bin", {})}),
            Folder("sound", {File("se.wav", Compressible(4000))}),
        }));
        folder_.Write("file/graph/a.png", Text("disk a"));
        folder_.Write("file/graph/b.png", Text("disk b"));
        folder_.Write("filex/a.png", Text("filex a"));
        folder_.Write("Plain/Data.txt", Text("plain"));
    }

    void TearDown() override {
        ArcFsTerm();
        SetArchiveExtension(nullptr);
        SetArchiveKeyString(nullptr);
    }

    void WriteArchive(const std::string& path, const PackNode& tree, const PackOptions& options = {}) const {
        folder_.Write(path, Image(tree, options));
    }

    TempFolder folder_;
    InFolder inside_{folder_.Path()};
    const fs::path root_ = folder_.Path();
};

TEST_F(ArchiveFileSystem, AnArchiveServesItsFolderAndHidesTheDisk) {
    EXPECT_EQ(ReadThrough("file/graph/a.png"), Text("archived a"));
    EXPECT_EQ(ReadThrough("file/sound/se.wav"), Compressible(4000));
    // The archive covers file/graph: b.png on disk is not consulted, for opens and for searches.
    EXPECT_EQ(ReadThrough("file/graph/b.png"), std::nullopt);
    EXPECT_EQ(ArcFindFirst("file/graph/b.png", nullptr), -1);
    // Outside the covered folder the disk serves, by the path as given (names on disk keep their case).
    EXPECT_EQ(ReadThrough("filex/a.png"), Text("filex a"));
    EXPECT_EQ(ReadThrough("Plain/Data.txt"), Text("plain"));
    EXPECT_EQ(ReadThrough("plain/data.txt"), std::nullopt);
    EXPECT_EQ(ReadThrough((root_ / "Plain/Data.txt").c_str()), Text("plain"));
}

TEST_F(ArchiveFileSystem, ArchivePathsIgnoreCaseAndResolvePoints) {
    for (const char* path : {"FILE/GRAPH/A.PNG", "file/Graph/a.Png", "file\\graph\\A.png",
                             "./file/sound/../graph/./a.png", "file//graph/a.png"}) {
        EXPECT_EQ(ReadThrough(path), Text("archived a")) << path;
    }
    EXPECT_EQ(ReadThrough((root_ / "file/graph/a.png").c_str()), Text("archived a"));
    // The cache of the last archive must not take a sibling whose name merely begins the same.
    EXPECT_EQ(ReadThrough("filex/a.png"), Text("filex a"));
    EXPECT_EQ(ReadThrough("file/graph/a.png"), Text("archived a"));
    // The archive file itself is found without regard to case.
    fs::rename("file.dat", "FiLe.DaT");
    ArcFsTerm();
    ArcFsInit();
    EXPECT_EQ(ReadThrough("file/graph/a.png"), Text("archived a"));
}

TEST_F(ArchiveFileSystem, TheShallowestArchiveWins) {
    WriteArchive("file/graph.dat", Folder("", {File("a.png", Text("deeper archive"))}));
    EXPECT_EQ(ReadThrough("file/graph/a.png"), Text("archived a"));
    WriteArchive("data/graph.dat", Folder("", {File("a.png", Text("data graph"))}));
    EXPECT_EQ(ReadThrough("data/graph/a.png"), Text("data graph"));
}

TEST_F(ArchiveFileSystem, ArchivesAreLookedForOnlyInTheWorkingFolderAndByTheFoldersAsWritten) {
    // Empty archives planted outside the game's own folders would hide every file of file/graph.
    struct Case {
        const char* what;
        std::string work;     // the game's working folder
        std::string planted;  // the empty archive
    };
    const Case cases[] = {
        {"a sibling folder that differs only in case", "run", "RUN/FILE/GRAPH.dat"},
        {"beside a folder above the working folder", "cta/run", "CTA.DAT"},
        {"named like the working folder, beside it", "cta/run", "cta/run.dat"},
    };
    ArcFsTerm();
    for (const Case& c : cases) {
        TempFolder root;
        root.Write(c.work + "/file/graph/a.png", Text("disk a"));
        root.Write(c.planted, Image(Folder("", {})));
        InFolder inside(root / c.work);
        ArcFsInit();
        EXPECT_EQ(ReadThrough("file/graph/a.png"), Text("disk a")) << c.what;
        EXPECT_EQ(ListThrough("file/graph/*"), (std::vector<std::string>{"./", "../", "a.png"})) << c.what;
        // The game's own archive in the working folder still serves.
        root.Write(c.work + "/file.dat", Image(Folder("", {Folder("graph", {File("a.png", Text("archived a"))})})));
        EXPECT_EQ(ReadThrough("file/graph/a.png"), Text("archived a")) << c.what;
        ArcFsTerm();
    }
    // A path outside the working folder is read from the disk even where an archive covers it; from the
    // root, every archive is inside.
    for (const auto& [work, served] : {std::pair{root_ / "Plain", "disk a"}, std::pair{fs::path("/"), "archived a"}}) {
        InFolder inside(work);
        ArcFsInit();
        EXPECT_EQ(ReadThrough((root_ / "file/graph/a.png").c_str()), Text(served)) << work;
        ArcFsTerm();
    }
    // A restart in a folder below forgets the archive that the last scan found above it.
    ArcFsInit();
    EXPECT_EQ(ReadThrough("file/graph/a.png"), Text("archived a"));
    ArcFsTerm();
    InFolder below(root_ / "file");
    ArcFsInit();
    EXPECT_EQ(ReadThrough("graph/a.png"), Text("disk a"));
}

TEST_F(ArchiveFileSystem, SearchesListTheArchiveFolder) {
    // The pattern's last component is never tried as an archive: "file/graph/*" lists GRAPH inside file.dat.
    EXPECT_EQ(ListThrough("file/graph/*"), (std::vector<std::string>{"./", "../", "a.png", "Ten.bin", "zero.bin"}));
    EXPECT_EQ(ListThrough("file/*"), (std::vector<std::string>{"./", "graph/", "sound/"}));
    EXPECT_EQ(ListThrough("file/graph/*.wav"), std::vector<std::string>{});
    EXPECT_EQ(ListThrough("Plain/*"), (std::vector<std::string>{"./", "../", "Data.txt"}));
}

TEST_F(ArchiveFileSystem, ReadsCountWholeBlocks) {
    const kit::FileHandle ten = ArcFileOpen("file/graph/ten.bin", 0, 1, 0);
    ASSERT_NE(ten, 0u);
    uint8_t buffer[16] = {};
    EXPECT_EQ(ArcFileRead(buffer, 4, 3, ten), 2u);  // ten bytes: two whole blocks and a part
    EXPECT_EQ(ArcFileTell(ten), 10);
    EXPECT_EQ(ArcFileEof(ten), 0);
    EXPECT_EQ(ArcFileRead(buffer, 4, 1, ten), 0u);
    EXPECT_EQ(ArcFileEof(ten), -1);
    EXPECT_EQ(ArcFileIdle(ten), 1);
    EXPECT_EQ(ArcFileSeek(ten, -3, 2), 0);
    EXPECT_EQ(ArcFileRead(buffer, 0, 5, ten), 0u);
    EXPECT_EQ(ArcFileRead(buffer, SIZE_MAX / 2, 4, ten), 0u);  // a request whose size overflows reads nothing
    EXPECT_EQ(ArcFileRead(buffer, 1, 16, ten), 3u);
    EXPECT_EQ(ArcFileClose(ten), 0);

    const kit::FileHandle zero = ArcFileOpen("file/graph/zero.bin", 0, 1, 0);
    ASSERT_NE(zero, 0u);
    EXPECT_EQ(ArcFileRead(buffer, 0, 1, zero), 0u);
    EXPECT_EQ(ArcFileRead(buffer, 1, 1, zero), 0u);
    EXPECT_EQ(ArcFileEof(zero), -1);
    EXPECT_EQ(ArcFileClose(zero), 0);
}

TEST_F(ArchiveFileSystem, BadHandlesFail) {
    const kit::FileHandle open = ArcFileOpen("file/graph/a.png", 0, 1, 0);
    ASSERT_NE(open, 0u);
    const kit::FileHandle closed = ArcFileOpen("file/graph/ten.bin", 0, 1, 0);
    ASSERT_EQ(ArcFileClose(closed), 0);
    const kit::FileHandle raw = kit::RawFileOpen("Plain/Data.txt", 0, 1, 0);
    ASSERT_NE(raw, 0u);
    uint8_t buffer[4];
    for (const kit::FileHandle bad : {kit::FileHandle{0}, closed, raw, kFileHandleTag | 0x0FFFFFFF,
                                      (open & 0x0FFFFFFF) | 0xE0000000}) {
        EXPECT_EQ(ArcFileClose(bad), -1) << bad;
        EXPECT_EQ(ArcFileTell(bad), -1) << bad;
        EXPECT_EQ(ArcFileSeek(bad, 0, 0), -1) << bad;
        EXPECT_EQ(ArcFileRead(buffer, 1, 4, bad), 0u) << bad;
        EXPECT_EQ(ArcFileEof(bad), -1) << bad;
        EXPECT_EQ(ArcFileIdle(bad), -1) << bad;
    }
    kit::RawFileClose(raw);
    EXPECT_EQ(ArcFileClose(open), 0);

    const kit::FindHandle find = ArcFindFirst("file/graph/*", nullptr);
    ASSERT_NE(find, -1);
    ASSERT_EQ(ArcFindClose(find), 0);
    for (const kit::FindHandle bad : {kit::FindHandle{-1}, kit::FindHandle{0}, find, kFindHandleTag | 0x0FFFFFFF,
                                      kit::FindHandle{0x7FFFFFFFFFFFFFFF}}) {
        EXPECT_EQ(ArcFindNext(bad, nullptr), -1) << bad;
        EXPECT_EQ(ArcFindClose(bad), -1) << bad;
    }
}

TEST_F(ArchiveFileSystem, EveryUseOfAnArchiveIsGivenBack) {
    // Opens, failed opens, searches and failed searches: afterwards nothing uses the archive, so the end of
    // the file system closes it and a later open no longer finds it once its file is gone.
    for (int i = 0; i < 3; ++i) {
        const kit::FileHandle handle = ArcFileOpen("file/graph/a.png", 0, 1, 0);
        ASSERT_NE(handle, 0u);
        ArcFileClose(handle);
        EXPECT_EQ(ArcFileOpen("file/graph/none.png", 0, 1, 0), 0u);
        EXPECT_EQ(ListThrough("file/graph/*").size(), 5u);
        EXPECT_EQ(ArcFindFirst("file/graph/*.none", nullptr), -1);
        EXPECT_EQ(ArcFindFirst("file/nowhere/*", nullptr), -1);
    }
    ArcFsTerm();
    fs::remove("file.dat");
    ArcFsInit();
    EXPECT_EQ(ReadThrough("file/graph/a.png"), Text("disk a"));
}

TEST_F(ArchiveFileSystem, AnArchiveInUseOutlivesTheEnd) {
    const kit::FileHandle handle = ArcFileOpen("file/graph/a.png", 0, 1, 0);
    ASSERT_NE(handle, 0u);
    ArcFsTerm();
    fs::remove("file.dat");
    ArcFsInit();
    EXPECT_EQ(ReadThrough("file/sound/se.wav"), Compressible(4000));
    uint8_t buffer[10] = {};
    EXPECT_EQ(ArcFileRead(buffer, 10, 1, handle), 1u);
    EXPECT_EQ(ArcFileClose(handle), 0);
}

TEST_F(ArchiveFileSystem, SettingsDecideNameAndKeyOfLaterArchives) {
    WriteArchive("other.ARC", Folder("", {File("x.txt", Text("arc"))}));
    PackOptions keyed;
    keyed.keyString = "other_key";
    WriteArchive("keyed.dat", Folder("", {File("x.txt", Text("keyed"))}), keyed);
    folder_.Write("keyed/x.txt", Text("keyed on disk"));
    EXPECT_EQ(ReadThrough("other/x.txt"), std::nullopt);
    EXPECT_EQ(ReadThrough("keyed/x.txt"), Text("keyed on disk"));  // the archive does not open with the game's key
    SetArchiveExtension(nullptr);
    SetArchiveKeyString("other_key");
    EXPECT_EQ(ReadThrough("other/x.txt"), std::nullopt);  // made with the game's key
    SetArchiveKeyString(kArchiveKeyString);
    EXPECT_EQ(ReadThrough("other/x.txt"), Text("arc"));
    SetArchiveExtension(kGameArchiveExtension);
    SetArchiveKeyString("other_key");
    EXPECT_EQ(ReadThrough("keyed/x.txt"), Text("keyed"));
}

TEST_F(ArchiveFileSystem, TheOpenFileLimitIsLoggedAtEachAttempt) {
    kit::LogOpen();
    std::vector<kit::FileHandle> handles;
    for (size_t i = 0; i < kMaxOpenFiles; ++i) {
        handles.push_back(ArcFileOpen("file/graph/zero.bin", 0, 1, 0));
        ASSERT_NE(handles.back(), 0u) << i;
    }
    EXPECT_EQ(ArcFileOpen("file/graph/zero.bin", 0, 1, 0), 0u);
    EXPECT_EQ(ArcFileOpen("Plain/Data.txt", 0, 1, 0), 0u);
    for (const kit::FileHandle handle : handles) ASSERT_EQ(ArcFileClose(handle), 0);
    EXPECT_NE(ArcFileOpen("Plain/Data.txt", 0, 1, 0), 0u);
    kit::LogClose();
    std::ifstream log("Log.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    const std::string message = "同時に開けるファイルの数が限界を超えました";
    size_t count = 0;
    for (size_t at = text.find(message); at != std::string::npos; at = text.find(message, at + 1)) ++count;
    EXPECT_EQ(count, 2u);
}

TEST_F(ArchiveFileSystem, CurrentFolder) {
    char buffer[4096];
    ASSERT_EQ(ArcGetCurrentDir(buffer, sizeof buffer), static_cast<int>(root_.string().size()));
    EXPECT_EQ(fs::path(buffer), root_);
    EXPECT_EQ(ArcGetCurrentDir(buffer, 4), 0);  // does not fit
    EXPECT_EQ(ArcSetCurrentDir("no such folder"), -1);
    ASSERT_EQ(ArcSetCurrentDir("file"), 0);
    EXPECT_EQ(ReadThrough("graph/a.png"), Text("archived a"));
    EXPECT_EQ(ReadThrough("../file/graph/a.png"), Text("archived a"));
    ASSERT_EQ(ArcSetCurrentDir(".."), 0);
    // A current directory that no longer exists still lets absolute paths through.
    fs::create_directory("gone");
    ASSERT_EQ(ArcSetCurrentDir("gone"), 0);
    fs::remove(root_ / "gone");
    EXPECT_EQ(ReadThrough((root_ / "file/graph/a.png").c_str()), Text("archived a"));
    EXPECT_EQ(ReadThrough("file/graph/a.png"), std::nullopt);
    fs::current_path(root_);
}

TEST_F(ArchiveFileSystem, TheKitInstallsItAsItsDefaultTable) {
    InstallArchiveFileSystem();
    ASSERT_EQ(kit::SetFileCallTable(nullptr), 0);
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(kit::ReadWholeFile("file/graph/a.png", &bytes, 1 << 20));
    EXPECT_EQ(bytes, Text("archived a"));
    kit::SetFileCallTable(kit::GetPlainFileCallTable());
    kit::RegisterDefaultFileSystem(nullptr);
    EXPECT_TRUE(kit::ReadWholeFile("file/graph/a.png", &bytes, 1 << 20));
    EXPECT_EQ(bytes, Text("disk a"));
}

}  // namespace

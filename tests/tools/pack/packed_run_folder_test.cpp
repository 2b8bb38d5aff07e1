// The kit's loaders read the game's data from the run folder's archives alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "archive/archive_file_system.h"
#include "archive/archive_settings.h"
#include "kit/graphics/images.h"
#include "kit/graphics/mask.h"
#include "kit/sound/sound.h"
#include "kit/system/file_call_table.h"
#include "tests/kit/system/temp_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(PackedRunFolder, KitLoadsEveryImageMaskAndSoundFromArchives) {
    const fs::path run = VORLA_RUN_DIR;
    if (!fs::exists(run / "file" / "graph.dat")) GTEST_SKIP() << "no packed data in " << run;
    // A folder holding the archives and nothing else.
    const TempFolder folder;
    folder.MakeFolder("file");
    for (const char* archive : {"graph.dat", "mask.dat", "sound.dat"}) {
        fs::copy_file(run / "file" / archive, folder / (std::string("file/") + archive));
    }
    const InFolder inside(folder.Path());
    // The settings must be set before ArcFsInit. The archive call table is then installed so that
    // the kit's loaders read through it.
    SetArchiveExtension(kGameArchiveExtension);
    SetArchiveKeyString(kArchiveKeyString);
    ArcFsInit();
    kit::SetFileCallTable(GetArchiveFileCallTable());

    size_t loaded = 0;
    // Paths come from the plain files in the run folder, but every load goes through the copied
    // archives. The archives themselves are skipped.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(run / "file")) {
        if (!entry.is_regular_file() || entry.path().extension() == ".dat") continue;
        const std::string path = fs::relative(entry.path(), run).string();
        int handle = -1;
        if (path.starts_with("file/graph/")) {
            handle = kit::LoadGraph(path.c_str());
        } else if (path.starts_with("file/mask/")) {
            handle = kit::LoadMask(path.c_str());
        } else if (path.starts_with("file/sound/BGM/")) {
            handle = kit::LoadBGM(path.c_str());
        } else if (path.starts_with("file/sound/SE/")) {
            handle = kit::LoadSoundMem(path.c_str(), 1);
        } else {
            // Files outside these four folders are neither loaded nor counted.
            continue;
        }
        EXPECT_NE(handle, -1) << path;
        ++loaded;
    }
    EXPECT_GT(loaded, 70u);

    // This undoes the set-up in reverse order. It clears the kit's images, masks and sounds,
    // restores plain file calls, ends the archive file system and clears both settings, so later
    // tests start from the defaults.
    kit::InitGraph();
    kit::ResetMasks();
    kit::InitSoundMem();
    kit::SetFileCallTable(kit::GetPlainFileCallTable());
    ArcFsTerm();
    SetArchiveExtension(nullptr);
    SetArchiveKeyString(nullptr);
}

}  // namespace

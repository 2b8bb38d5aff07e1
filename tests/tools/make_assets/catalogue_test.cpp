// The table of data files: the folders, names, formats and sizes the game relies on.
#include "tools/make_assets/catalogue.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace assets {
namespace {

// Returns the text after the last dot. For a name with no dot, npos + 1 wraps to 0, so the whole
// name comes back.
std::string Extension(std::string_view name) { return std::string(name.substr(name.rfind('.') + 1)); }

TEST(Catalogue, HoldsEveryFolderOfTheGameWithItsCount) {
    std::map<std::string, int> perFolderAndExtension;
    std::set<std::string> names;
    for (const Asset& asset : Catalogue()) {
        // set::insert returns false for a name already seen, which catches duplicates even across
        // folders.
        EXPECT_TRUE(names.insert(std::string(asset.name)).second) << "twice: " << asset.name;
        ++perFolderAndExtension[std::string(asset.folder) + " " + Extension(asset.name)];
    }
    // 62 + 4 + 2 + 1 + 5 + 1 = 75 files in all. Any extra, missing or misfiled file changes one of
    // these counts.
    const std::map<std::string, int> expected = {
        {"file/graph png", 62}, {"file/graph bmp", 4}, {"file/mask png", 2},
        {"file/sound/BGM ogg", 1}, {"file/sound/SE wav", 5}, {"file/sound/SE mp3", 1},
    };
    EXPECT_EQ(perFolderAndExtension, expected);
    EXPECT_EQ(FindAsset("main.ogg")->folder, "file/sound/BGM");
    EXPECT_EQ(FindAsset("meka_ge_tele_suna01.mp3")->folder, "file/sound/SE");
    // A picture with a non-ASCII name must be in the table too.
    EXPECT_NE(FindAsset("\xE9\x81\xA9\xE5\xBD\x93\xE3\x81\xAA\xE7\x94\xBB\xE5\x83\x8F.png"), nullptr);
    EXPECT_EQ(FindAsset("missing.png"), nullptr);
}

TEST(Catalogue, ExtensionsAreLowerCaseAndMatchTheFormat) {
    // Every format the catalogue uses must be listed here, because at() throws for one that is
    // not.
    const std::map<Format, std::string> extension = {
        {Format::PngRgb, "png"}, {Format::PngRgba, "png"}, {Format::Bmp, "bmp"},
        {Format::Wav, "wav"},    {Format::Ogg, "ogg"},     {Format::Mp3, "mp3"},
    };
    for (const Asset& asset : Catalogue()) {
        EXPECT_EQ(Extension(asset.name), extension.at(asset.format)) << asset.name;
        // Together with the next check, each asset has exactly one maker: a paint for pictures and
        // a render for sounds.
        EXPECT_EQ(IsImage(asset.format), asset.paint != nullptr) << asset.name;
        EXPECT_EQ(!IsImage(asset.format), asset.render != nullptr) << asset.name;
    }
}

TEST(Catalogue, EveryPictureDividesExactlyIntoItsGrid) {
    for (const Asset& asset : Catalogue()) {
        if (!IsImage(asset.format)) continue;
        ASSERT_GT(asset.width, 0) << asset.name;
        ASSERT_GT(asset.height, 0) << asset.name;
        // For example, 216 x 84 on a 9 x 3 grid gives whole 24 x 28 cells; a remainder would leave
        // cells of unequal size.
        EXPECT_EQ(asset.width % asset.columns, 0) << asset.name;
        EXPECT_EQ(asset.height % asset.rows, 0) << asset.name;
    }
}

TEST(Catalogue, SizesTheGameCutsOrPlacesExactly) {
    struct Expected {
        std::string_view name;
        int width, height, columns, rows;
    };
    const Expected cases[] = {
        {"score_font.png", 150, 18, 10, 1},      {"name_figure_font.png", 200, 24, 10, 1},
        {"name_font.png", 216, 84, 9, 3},        {"break_eff.bmp", 768, 192, 8, 2},
        {"active_attack_eff.bmp", 768, 96, 8, 1}, {"laser_effect.bmp", 512, 128, 8, 2},
        {"death_eff.bmp", 1024, 256, 8, 2},      {"back.png", 1280, 480, 1, 1},
        {"back_plane.png", 640, 480, 1, 1},      {"back_red.png", 640, 480, 1, 1},
        {"back_blue.png", 640, 480, 1, 1},       {"back_green.png", 640, 480, 1, 1},
        {"active_gauge.png", 140, 20, 1, 1},     {"passive_gauge.png", 140, 20, 1, 1},
        {"gauge_mask.png", 140, 20, 1, 1},       {"end.png", 72, 32, 1, 1},
        {"name_cursor.png", 24, 28, 1, 1},       {"title_menu.png", 240, 160, 1, 1},
        {"title_mask.png", 640, 480, 1, 1},      {"back_mask.png", 640, 480, 1, 1},
    };
    for (const Expected& e : cases) {
        const Asset* asset = FindAsset(e.name);
        ASSERT_NE(asset, nullptr) << e.name;
        EXPECT_EQ(asset->width, e.width) << e.name;
        EXPECT_EQ(asset->height, e.height) << e.name;
        EXPECT_EQ(asset->columns, e.columns) << e.name;
        EXPECT_EQ(asset->rows, e.rows) << e.name;
    }
    // Heights that must not spill over their neighbours on screen.
    EXPECT_LE(FindAsset("title_eff.png")->width, 270);
    EXPECT_LE(FindAsset("gauge_effect00.png")->height, 20);
}

}  // namespace
}  // namespace assets

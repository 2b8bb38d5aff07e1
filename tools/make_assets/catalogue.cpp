/*
 * Keeps a fixed table of every asset the tool makes. Each entry holds its folder, file name,
 * format, size, cell grid, length and recipe. Pictures and masks carry an image recipe and a null
 * sound recipe; sounds carry the reverse. The helpers below fill in those fields so that each
 * table entry gives only what differs. Catalogue hands out the whole table, FindAsset picks one
 * entry by file name, and RelativePath joins an entry's folder and name into the path it is
 * written to.
 */
#include "tools/make_assets/catalogue.h"

#include <array>

#include "tools/make_assets/recipes.h"
#include "tools/make_assets/sounds.h"

namespace assets {

namespace {

// Folders relative to the output root; RelativePath joins them to a file name with '/'.
constexpr std::string_view kGraph = "file/graph";
constexpr std::string_view kMask = "file/mask";
constexpr std::string_view kMusic = "file/sound/BGM";
constexpr std::string_view kEffects = "file/sound/SE";

// The title backdrop's name, in UTF-8.
constexpr std::string_view kTitleBackdrop = "\xE9\x81\xA9\xE5\xBD\x93\xE3\x81\xAA\xE7\x94\xBB\xE5\x83\x8F.png";

// Length 0 and no sound recipe. Columns and rows split a sheet into equal cells, and a single
// picture keeps 1 x 1.
constexpr Asset Picture(std::string_view name, Format format, int width, int height, ImageRecipe paint,
                        int columns = 1, int rows = 1) {
    return Asset{kGraph, name, format, width, height, columns, rows, 0, paint, nullptr};
}

// Every mask is a 640x480 RGB PNG in the mask folder.
constexpr Asset Mask(std::string_view name, ImageRecipe paint) {
    return Asset{kMask, name, Format::PngRgb, 640, 480, 1, 1, 0, paint, nullptr};
}

// A sound has no picture size and no image recipe, only its length in milliseconds.
constexpr Asset Sound(std::string_view folder, std::string_view name, Format format, int milliseconds,
                      SoundRecipe render) {
    return Asset{folder, name, format, 0, 0, 1, 1, milliseconds, nullptr, render};
}

constexpr Format kRgb = Format::PngRgb;
constexpr Format kRgba = Format::PngRgba;
constexpr Format kBmp = Format::Bmp;

// The element type and count are deduced from the entries. Sheets divide evenly into cells:
// break_eff.bmp is 768x192 in 8 x 2 cells of 96x96, score_font.png is 150x18 in 10 digits of
// 15x18, and name_font.png is 216x84 in 9 x 3 letters of 24x28. FindAsset matches by name alone
// and returns the first hit, so each name is looked up only once.
const std::array kAssets = {
    // The play field.
    Picture("player00_1.png", kRgba, 48, 48, PaintShipNeutral),
    Picture("player00_2.png", kRgba, 48, 48, PaintShipActive),
    Picture("player00_3.png", kRgba, 48, 48, PaintShipPassive),
    Picture("player00_0.png", kRgba, 48, 48, PaintShipDouble),
    Picture("blaz.png", kRgba, 80, 80, PaintBlaze),
    Picture("effect02.png", kRgb, 192, 192, PaintAttackReach),
    Picture("satellite.png", kRgba, 20, 20, PaintSatellite),
    Picture("shield_eff.png", kRgba, 80, 80, PaintShield),
    Picture("enemy01_0.png", kRgba, 64, 64, PaintClearGem),
    Picture("enemy00_0.png", kRgba, 64, 64, PaintYellowGem),
    Picture("enemy02_0.png", kRgba, 64, 64, PaintRedGem),
    Picture("enemy03.png", kRgba, 64, 64, PaintBlueGem),
    Picture("passive_eff.png", kRgba, 192, 192, PaintChargeAura),
    Picture("enemy04.png", kRgba, 64, 64, PaintGreenGem),
    Picture("laser_top.png", kRgb, 16, 64, PaintLaserHead),
    Picture("laser_part.png", kRgb, 16, 64, PaintLaserBody),
    // Effect sheets and rings.
    Picture("break_eff.bmp", kBmp, 768, 192, PaintBreakSheet, 8, 2),
    Picture("active_attack_eff.bmp", kBmp, 768, 96, PaintActiveRingSheet, 8, 1),
    Picture("laser_effect.bmp", kBmp, 512, 128, PaintLaserFlashSheet, 8, 2),
    Picture("death_eff.bmp", kBmp, 1024, 256, PaintDeathSheet, 8, 2),
    Picture("passive_attack_eff.png", kRgb, 320, 320, PaintPassiveRing),
    // Play backgrounds.
    Picture("back.png", kRgb, 1280, 480, PaintSpace),
    Picture("back_plane.png", kRgb, 640, 480, PaintNeutralLayer),
    Picture("back_red.png", kRgb, 640, 480, PaintRedLayer),
    Picture("back_blue.png", kRgb, 640, 480, PaintBlueLayer),
    Picture("back_green.png", kRgb, 640, 480, PaintGreenLayer),
    Picture("effect01.png", kRgb, 64, 480, PaintWipeEdge),
    // The play screen's display.
    Picture("black_area.png", kRgba, 640, 100, PaintHudBand),
    Picture("hiscore.png", kRgba, 128, 18, PaintHiScoreLabel),
    Picture("score.png", kRgba, 128, 18, PaintScoreLabel),
    Picture("score_font.png", kRgba, 150, 18, PaintScoreDigits, 10, 1),
    Picture("active_gauge.png", kRgba, 140, 20, PaintActiveGauge),
    Picture("passive_gauge.png", kRgba, 140, 20, PaintPassiveGauge),
    Picture("gauge_mask.png", kRgba, 140, 20, PaintGaugeMask),
    Picture("gauge_effect00.png", kRgba, 24, 20, PaintGaugeShine),
    Picture("active_gauge_frame.png", kRgba, 144, 24, PaintActiveGaugeFrame),
    Picture("passive_gauge_frame.png", kRgba, 144, 24, PaintPassiveGaugeFrame),
    Picture("level.png", kRgba, 48, 18, PaintLevelLabel),
    Picture("demo_play.png", kRgba, 480, 96, PaintDemoLabel),
    // Game over and pause.
    Picture("game_over.png", kRgba, 480, 120, PaintGameOver),
    Picture("pause_menu.png", kRgba, 320, 240, PaintPauseMenu),
    Picture("title_cursor.png", kRgba, 32, 32, PaintMenuCursor),
    // The title.
    Picture(kTitleBackdrop, kRgb, 640, 480, PaintTitleBackdrop),
    Picture("title_logo.png", kRgba, 640, 480, PaintTitleLogo),
    Picture("title_eff.png", kRgb, 256, 160, PaintTitleSweep),
    Picture("title_menu.png", kRgba, 240, 160, PaintTitleMenu),
    Picture("title_ver.png", kRgba, 36, 18, PaintVersionLabel),
    Picture("name_dot.png", kRgba, 6, 6, PaintVersionDot),
    // Name entry, ranking and the replay list.
    Picture("name_back.png", kRgb, 640, 480, PaintListBackdrop),
    Picture("name_preset.png", kRgba, 640, 480, PaintTableHeadings),
    Picture("rep_preset.png", kRgba, 640, 480, PaintReplayHeadings),
    Picture("name_logo.png", kRgba, 320, 48, PaintNameLogo),
    Picture("ranking_logo.png", kRgba, 320, 48, PaintRankingLogo),
    Picture("replay_logo.png", kRgba, 320, 48, PaintReplayLogo),
    Picture("name_font.png", kRgba, 216, 84, PaintLetterGrid, 9, 3),
    Picture("name_figure_font.png", kRgba, 200, 24, PaintListDigits, 10, 1),
    Picture("end.png", kRgba, 72, 32, PaintEndButton),
    Picture("no_rank.png", kRgba, 42, 24, PaintNoRank),
    Picture("name_cursor.png", kRgba, 24, 28, PaintLetterCursor),
    Picture("name_replay_frame.png", kRgba, 400, 160, PaintSaveWindow),
    Picture("name_replay_menu.png", kRgba, 400, 160, PaintSaveMenu),
    Picture("ranking_arrow.png", kRgba, 24, 24, PaintListArrow),
    Picture("replay_info.png", kRgba, 560, 36, PaintDatePanel),
    Picture("name_slash.png", kRgba, 12, 24, PaintDateSlash),
    Picture("name_colon.png", kRgba, 12, 24, PaintTimeColon),
    Picture("nodata.png", kRgba, 256, 48, PaintNoData),
    // Masks.
    Mask("title_mask.png", PaintTitleMask),
    Mask("back_mask.png", PaintBackMask),
    // Music and effects.
    Sound(kMusic, "main.ogg", Format::Ogg, 32000, RenderMainTheme),
    Sound(kEffects, "meka_ge_tele_suna01.mp3", Format::Mp3, 6000, RenderStatic),
    Sound(kEffects, "se_break.wav", Format::Wav, 300, RenderBreak),
    Sound(kEffects, "se_front.wav", Format::Wav, 500, RenderFront),
    Sound(kEffects, "se_gauge.wav", Format::Wav, 250, RenderGauge),
    Sound(kEffects, "se_miracle.wav", Format::Wav, 1500, RenderMiracle),
    Sound(kEffects, "se_phoenix.wav", Format::Wav, 1000, RenderPhoenix),
};

}  // namespace

// Only the two PNG formats and BMP count as images; the Ogg, MP3 and WAV entries fall outside.
bool IsImage(Format format) {
    return format == Format::PngRgb || format == Format::PngRgba || format == Format::Bmp;
}

// A view over the static table, so it stays valid for the whole run.
std::span<const Asset> Catalogue() { return kAssets; }

// A linear search on the file name only, ignoring the folder. It returns nullptr when no entry
// matches.
const Asset* FindAsset(std::string_view name) {
    for (const Asset& asset : kAssets) {
        if (asset.name == name) return &asset;
    }
    return nullptr;
}

// For example, "file/graph" and "blaz.png" give "file/graph/blaz.png".
std::string RelativePath(const Asset& asset) {
    std::string path(asset.folder);
    path += '/';
    path += asset.name;
    return path;
}

}  // namespace assets

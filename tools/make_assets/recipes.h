// The recipe of every picture of the game. Each draws the whole picture on a canvas of the catalogue's
// size (transparent for sprites and overlays, opaque black for the others) with the generator seeded from
// its file name.
#pragma once

#include "tools/make_assets/canvas.h"
#include "tools/make_assets/noise.h"
#include "tools/make_assets/shapes.h"

namespace assets {

// The play field (recipes_sprites.cpp): the ship in its four modes, its blaze, satellites and shield, the
// five gems, the blue gem's aura and the green gem's beam segments.
void PaintShipNeutral(Canvas& canvas, Rng& rng);
void PaintShipActive(Canvas& canvas, Rng& rng);
void PaintShipPassive(Canvas& canvas, Rng& rng);
void PaintShipDouble(Canvas& canvas, Rng& rng);
void PaintBlaze(Canvas& canvas, Rng& rng);
void PaintSatellite(Canvas& canvas, Rng& rng);
void PaintShield(Canvas& canvas, Rng& rng);
void PaintClearGem(Canvas& canvas, Rng& rng);
void PaintYellowGem(Canvas& canvas, Rng& rng);
void PaintRedGem(Canvas& canvas, Rng& rng);
void PaintBlueGem(Canvas& canvas, Rng& rng);
void PaintGreenGem(Canvas& canvas, Rng& rng);
void PaintChargeAura(Canvas& canvas, Rng& rng);
void PaintLaserHead(Canvas& canvas, Rng& rng);
void PaintLaserBody(Canvas& canvas, Rng& rng);

// Glowing effects on black (recipes_effects.cpp).
void PaintAttackReach(Canvas& canvas, Rng& rng);
void PaintBreakSheet(Canvas& canvas, Rng& rng);
void PaintActiveRingSheet(Canvas& canvas, Rng& rng);
void PaintLaserFlashSheet(Canvas& canvas, Rng& rng);
void PaintDeathSheet(Canvas& canvas, Rng& rng);
void PaintPassiveRing(Canvas& canvas, Rng& rng);
void PaintWipeEdge(Canvas& canvas, Rng& rng);
void PaintTitleSweep(Canvas& canvas, Rng& rng);

// Backdrops and the mode colour layers (recipes_backdrops.cpp).
void PaintSpace(Canvas& canvas, Rng& rng);
void PaintNeutralLayer(Canvas& canvas, Rng& rng);
void PaintRedLayer(Canvas& canvas, Rng& rng);
void PaintBlueLayer(Canvas& canvas, Rng& rng);
void PaintGreenLayer(Canvas& canvas, Rng& rng);
void PaintTitleBackdrop(Canvas& canvas, Rng& rng);
void PaintListBackdrop(Canvas& canvas, Rng& rng);

// The play screen's display, game over and pause (recipes_hud.cpp).
void PaintHudBand(Canvas& canvas, Rng& rng);
void PaintHiScoreLabel(Canvas& canvas, Rng& rng);
void PaintScoreLabel(Canvas& canvas, Rng& rng);
void PaintScoreDigits(Canvas& canvas, Rng& rng);
void PaintActiveGauge(Canvas& canvas, Rng& rng);
void PaintPassiveGauge(Canvas& canvas, Rng& rng);
void PaintGaugeMask(Canvas& canvas, Rng& rng);
void PaintGaugeShine(Canvas& canvas, Rng& rng);
void PaintActiveGaugeFrame(Canvas& canvas, Rng& rng);
void PaintPassiveGaugeFrame(Canvas& canvas, Rng& rng);
void PaintLevelLabel(Canvas& canvas, Rng& rng);
void PaintDemoLabel(Canvas& canvas, Rng& rng);
void PaintGameOver(Canvas& canvas, Rng& rng);
void PaintPauseMenu(Canvas& canvas, Rng& rng);
void PaintMenuCursor(Canvas& canvas, Rng& rng);

// The title, name entry, ranking and replay list (recipes_front.cpp).
void PaintTitleLogo(Canvas& canvas, Rng& rng);
void PaintTitleMenu(Canvas& canvas, Rng& rng);
void PaintVersionLabel(Canvas& canvas, Rng& rng);
void PaintVersionDot(Canvas& canvas, Rng& rng);
void PaintTableHeadings(Canvas& canvas, Rng& rng);
void PaintReplayHeadings(Canvas& canvas, Rng& rng);
void PaintNameLogo(Canvas& canvas, Rng& rng);
void PaintRankingLogo(Canvas& canvas, Rng& rng);
void PaintReplayLogo(Canvas& canvas, Rng& rng);
void PaintLetterGrid(Canvas& canvas, Rng& rng);
void PaintListDigits(Canvas& canvas, Rng& rng);
void PaintEndButton(Canvas& canvas, Rng& rng);
void PaintNoRank(Canvas& canvas, Rng& rng);
void PaintLetterCursor(Canvas& canvas, Rng& rng);
void PaintSaveWindow(Canvas& canvas, Rng& rng);
void PaintSaveMenu(Canvas& canvas, Rng& rng);
void PaintListArrow(Canvas& canvas, Rng& rng);
void PaintDatePanel(Canvas& canvas, Rng& rng);
void PaintDateSlash(Canvas& canvas, Rng& rng);
void PaintTimeColon(Canvas& canvas, Rng& rng);
void PaintNoData(Canvas& canvas, Rng& rng);

// The glyph strokes of the title logo on the 640 x 480 screen; the logo's letters and the title mask
// are both made from it, so the light sweep falls exactly on the letters.
Coverage TitleGlyphs();

// The masks (recipes_masks.cpp): the mask byte is the blue channel, 0 where drawing may pass.
void PaintTitleMask(Canvas& canvas, Rng& rng);
void PaintBackMask(Canvas& canvas, Rng& rng);

}  // namespace assets

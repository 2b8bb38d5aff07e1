// The two masks. Only the blue channel is read; all three are written alike.
#include "tools/make_assets/recipes.h"

namespace assets {

void PaintTitleMask(Canvas& canvas, Rng&) {
    // 0 (the light sweep may pass) on the logo's letters, 255 elsewhere.
    const Coverage glyphs = TitleGlyphs();
    canvas.PaintAll(Blend::Over, [&](float x, float y) {
        const bool letter = glyphs.At(static_cast<int>(x), static_cast<int>(y)) >= 0.5f;
        return letter ? Colour{0, 0, 0, 1} : Colour{1, 1, 1, 1};
    });
}

void PaintBackMask(Canvas& canvas, Rng&) {
    // Nothing in play draws through this mask; all 0, so it would hold nothing back if anything did.
    canvas.PaintAll(Blend::Over, [](float, float) { return Colour{0, 0, 0, 1}; });
}

}  // namespace assets

/*
 * Restarts graphics: reinitialises, deletes every soft image, resets masks and draw state, then
 * clears the draw screen.
 */
#include "kit/graphics/back_screen.h"
#include "kit/graphics/draw_state.h"
#include "kit/graphics/images.h"
#include "kit/graphics/mask.h"
#include "kit/graphics/soft_image.h"

namespace kit {

void ResetGraphics() {
    InitGraph();
    DeleteAllSoftImages();
    ResetMasks();
    ResetDrawState();
    ClearDrawScreen();
}

}  // namespace kit

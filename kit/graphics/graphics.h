// The kit's graphics: the back screen, images, drawing and its state, soft images, masks and 2-D rotation.
#pragma once

#include "kit/graphics/back_screen.h"
#include "kit/graphics/draw_state.h"
#include "kit/graphics/drawing.h"
#include "kit/graphics/images.h"
#include "kit/graphics/mask.h"
#include "kit/graphics/png_writer.h"
#include "kit/graphics/soft_image.h"
#include "kit/graphics/vector_rotation.h"

// A review picture of every image and mask of the catalogue, each labelled with its file name.
#pragma once

#include "tools/make_assets/canvas.h"

namespace assets {

// Large pictures are shrunk and small ones enlarged to fit their tiles; transparent pictures sit on a
// checkerboard so that their alpha shows.
Canvas DrawContactSheet();

}  // namespace assets

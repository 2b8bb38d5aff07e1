// Images and their graph handles. A handle is never 0; every failure, and every handle that is not a live
// image (freed, never made, or a handle of another kind), gives -1.
#pragma once

namespace kit {

// A PNG, JPEG or BMP file read whole through the file-operation table; a failure is logged. Its pixels
// count against the load budget in force (load_budget.h).
int LoadGraph(const char* path, int notUse3DFlag = 0);
// Width and height of the image (a part's own size); the outputs are left as they are on failure.
int GetGraphSize(int graphHandle, int* width, int* height);
// A new image over the width x height rectangle at (x, y) of the source image, sharing its pixels.
// -1 for a bad source, a size below 1 or a rectangle not wholly inside the source.
int DerivationGraph(int x, int y, int width, int height, int sourceHandle);
// Frees one image; its parts stay usable.
int DeleteGraph(int graphHandle, int logOutFlag = 0);
// Frees every image.
int InitGraph(int logOutFlag = 0);
// A blank image, every pixel (0,0,0,0).
int MakeGraph(int width, int height, int notUse3DFlag = 0);
// Copies the back screen's rectangle from (x1, y1) to (x2, y2) (right and bottom excluded) into the image:
// screen pixel (x, y) becomes image pixel (x - x1, y - y1), opaque. What lies off the screen or off the
// image is left alone. The drawing state (brightness, area, mask) plays no part.
int GetDrawScreenGraph(int x1, int y1, int x2, int y2, int graphHandle, int useClientFlag = 1);

}  // namespace kit

/*
 * Cuts an image into a row-major grid of equal parts with kit::DerivationGraph; each part's size
 * is the image's size divided by the grid counts.
 */
#include "framework/divide_graph.h"

#include "kit/graphics/images.h"

void DivideGraph(int handle, int xNum, int yNum, int* out) {
    if (xNum < 1 || yNum < 1) return;
    int width = 0;
    int height = 0;
    kit::GetGraphSize(handle, &width, &height);
    const int partWidth = width / xNum;
    const int partHeight = height / yNum;
    for (int r = 0; r < yNum; ++r) {
        for (int c = 0; c < xNum; ++c) {
            out[r * xNum + c] = kit::DerivationGraph(c * partWidth, r * partHeight, partWidth, partHeight, handle);
        }
    }
}

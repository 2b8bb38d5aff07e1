// Cuts an image into a grid of equal parts (digit sets, frame sheets).
#pragma once

// out[r * xNum + c] = the part in row r, column c, each w / xNum by h / yNum pixels (integer division:
// pixels left over at the right and bottom belong to no part). The parts are new image handles owned by
// the caller; a handle that is not an image gives -1 parts. With xNum or yNum below 1 nothing is written.
void DivideGraph(int handle, int xNum, int yNum, int* out);

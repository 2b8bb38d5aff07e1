// Soft images: pictures in plain memory the game writes itself, then turns into images.
#pragma once

#include <cstdint>

namespace kit {

// A soft image of 32-bit pixels, all bytes 0; -1 for a size below 1 or beyond the image limit.
int MakeSoftImage(int width, int height);
// The pixel bytes: blue, green, red, alpha per pixel, row by row from the top left, no padding between
// rows. Null for a bad handle. Good until the soft image is deleted.
uint8_t* GetImageAddressSoftImage(int softHandle);
// A new image with a copy of the pixels (alpha as stored).
int CreateGraphFromSoftImage(int softHandle);
int DeleteSoftImage(int softHandle);

void DeleteAllSoftImages();

}  // namespace kit

// The images behind graph handles. An image is a rectangle of a shared pixel buffer: a loaded or made
// image covers its whole buffer, a derived part a piece of its parent's, and the buffer lives as long as
// any image over it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kit/graphics/alpha_reach.h"
#include "kit/graphics/renderer.h"

namespace kit {

struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;  // 0xAARRGGBB, row by row
    uint64_t writes = 0;         // how many times the pixels were written over after they were made
};

struct Image {
    std::shared_ptr<PixelBuffer> buffer;
    int left = 0, top = 0, width = 0, height = 0;  // the image's rectangle in the buffer

    uint32_t* Origin() const { return buffer->argb.data() + static_cast<size_t>(top) * buffer->width + left; }
    Texture AsTexture() const { return Texture{Origin(), buffer->width, width, height}; }
    // The same with its reach, found again whenever the pixels were written over since it was last found.
    Texture AsTextureWithReach() const;

    mutable AlphaReach reach{};
    mutable uint64_t reachWrites = ~uint64_t{0};  // the buffer's writes when reach was found
};

// A new handle over the rectangle, or -1 when the table is full.
int AddImage(std::shared_ptr<PixelBuffer> buffer, int left, int top, int width, int height);
// The image of a live graph handle, or null. The pointer is good until the next image is added or freed.
const Image* FindImage(int handle);
bool RemoveImage(int handle);
void RemoveAllImages();

}  // namespace kit

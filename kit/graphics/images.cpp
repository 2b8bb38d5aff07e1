/*
 * Implements the graph-handle calls on the image store: LoadGraph decodes a file into a new
 * buffer, MakeGraph makes a zeroed one, DerivationGraph adds another image over an existing
 * buffer, and GetDrawScreenGraph copies back-screen pixels into an image's buffer. Images over one
 * buffer share it through shared_ptr, so deleting a source leaves its parts their pixels and a
 * write through one is seen by all of them.
 */
#include "kit/graphics/images.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "kit/backend/backend.h"
#include "kit/graphics/back_screen.h"
#include "kit/graphics/image_decoder.h"
#include "kit/graphics/image_store.h"
#include "kit/system/load_budget.h"

namespace kit {

int LoadGraph(const char* path, int /*notUse3DFlag*/) {
    DecodedImage decoded;
    // The pixel limit is the bytes left in the budget over four: 4 MB left allows 1,048,576
    // pixels. The log says whether the pixel count was the cause.
    if (!LoadImageFile(path, &decoded, LoadBudgetLeft() / sizeof(uint32_t))) {
        LogRefusedLoad("Image", path, decoded.tooManyPixels);
        return -1;
    }
    // Charged only after a successful decode.
    ChargeLoadBudget(decoded.argb.size() * sizeof(uint32_t));
    auto buffer = std::make_shared<PixelBuffer>();
    buffer->width = decoded.width;
    buffer->height = decoded.height;
    buffer->argb = std::move(decoded.argb);
    return AddImage(std::move(buffer), 0, 0, decoded.width, decoded.height);
}

int GetGraphSize(int graphHandle, int* width, int* height) {
    const Image* image = FindImage(graphHandle);
    if (image == nullptr) return -1;
    if (width) *width = image->width;
    if (height) *height = image->height;
    return 0;
}

int DerivationGraph(int x, int y, int width, int height, int sourceHandle) {
    const Image* source = FindImage(sourceHandle);
    if (source == nullptr || width < 1 || height < 1 || x < 0 || y < 0) return -1;
    // Written as subtractions so x + width cannot overflow: a source 100 wide refuses x 90 with
    // width 20, since 90 > 80.
    if (x > source->width - width || y > source->height - height) return -1;
    std::shared_ptr<PixelBuffer> buffer = source->buffer;
    // Offsets are in the buffer, so a part of a part adds its parent's offsets.
    const int left = source->left + x;
    const int top = source->top + y;
    return AddImage(std::move(buffer), left, top, width, height);
}

int DeleteGraph(int graphHandle, int /*logOutFlag*/) { return RemoveImage(graphHandle) ? 0 : -1; }

int InitGraph(int /*logOutFlag*/) {
    RemoveAllImages();
    return 0;
}

int MakeGraph(int width, int height, int /*notUse3DFlag*/) {
    if (width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide) return -1;
    auto buffer = std::make_shared<PixelBuffer>();
    buffer->width = width;
    buffer->height = height;
    buffer->argb.assign(static_cast<size_t>(width) * height, 0u);
    return AddImage(std::move(buffer), 0, 0, width, height);
}

int GetDrawScreenGraph(int x1, int y1, int x2, int y2, int graphHandle, int /*useClientFlag*/) {
    const Image* image = FindImage(graphHandle);
    if (image == nullptr) return -1;
    // Screen pixel (x, y) goes to image pixel (x - x1, y - y1); what lies off the screen or off the image
    // is left alone. 64-bit sums: the corners may be anywhere.
    const long long left = std::max(x1, 0), top = std::max(y1, 0);
    const long long right = std::min(
        {static_cast<long long>(x2), static_cast<long long>(kScreenWidth), static_cast<long long>(x1) + image->width});
    const long long bottom = std::min({static_cast<long long>(y2), static_cast<long long>(kScreenHeight),
                                       static_cast<long long>(y1) + image->height});
    const uint32_t* screen = BackScreenPixels();
    // Bumped before copying, even when the rectangle turns out empty, so every cached alpha reach
    // over this buffer is found again.
    ++image->buffer->writes;
    for (long long y = top; y < bottom; ++y) {
        uint32_t* row = image->Origin() + static_cast<size_t>(y - y1) * image->buffer->width;
        // Copied pixels are made opaque.
        for (long long x = left; x < right; ++x) row[x - x1] = screen[y * kScreenWidth + x] | 0xFF000000u;
    }
    return 0;
}

}  // namespace kit

/*
 * Keeps soft images, plain BGRA byte buffers, in a handle table of their own: a caller makes one,
 * writes its bytes through the returned address, then converts it to an image. Conversion copies
 * the pixels, so later writes to the soft image leave that image unchanged. Failures return -1 or
 * null.
 */
#include "kit/graphics/soft_image.h"

#include <memory>
#include <vector>

#include "kit/graphics/handle_table.h"
#include "kit/graphics/image_decoder.h"
#include "kit/graphics/image_store.h"

namespace kit {

namespace {

struct SoftImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bgra;
};

HandleTable<SoftImage>& SoftImages() {
    static HandleTable<SoftImage> table(HandleKind::SoftImage);
    return table;
}

}  // namespace

int MakeSoftImage(int width, int height) {
    if (width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide) return -1;
    // width * height * 4 is worked out in size_t; 2 x 3 gives 24 bytes, all 0.
    SoftImage image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 0)};
    return SoftImages().Add(std::move(image));
}

uint8_t* GetImageAddressSoftImage(int softHandle) {
    SoftImage* image = SoftImages().Find(softHandle);
    return image ? image->bgra.data() : nullptr;
}

int CreateGraphFromSoftImage(int softHandle) {
    const SoftImage* image = SoftImages().Find(softHandle);
    if (image == nullptr) return -1;
    auto buffer = std::make_shared<PixelBuffer>();
    buffer->width = image->width;
    buffer->height = image->height;
    buffer->argb.resize(static_cast<size_t>(image->width) * image->height);
    const uint8_t* p = image->bgra.data();
    for (uint32_t& pixel : buffer->argb) {
        // Bytes B, G, R, A become 0xAARRGGBB: bytes 10, 20, 30, 255 give 0xFF1E140A.
        pixel = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
                (static_cast<uint32_t>(p[3]) << 24);
        p += 4;
    }
    return AddImage(std::move(buffer), 0, 0, image->width, image->height);
}

int DeleteSoftImage(int softHandle) { return SoftImages().Remove(softHandle) ? 0 : -1; }

void DeleteAllSoftImages() { SoftImages().Clear(); }

}  // namespace kit

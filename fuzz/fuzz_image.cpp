// Hostile PNG, JPEG and BMP files: each decoder must refuse or decode them without reading outside the
// bytes, and a picture that decodes must draw (turned, scaled, filtered, on four corners) without
// touching anything outside its pixels or the screen.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "kit/graphics/graphics.h"
#include "kit/graphics/image_decoder.h"

namespace {

// Pictures up to this side are decoded; small enough that every run stays quick.
constexpr int kMaxSide = 1024;

void DrawEveryWay(const kit::DecodedImage& image) {
    const int soft = kit::MakeSoftImage(image.width, image.height);
    std::memcpy(kit::GetImageAddressSoftImage(soft), image.argb.data(), image.argb.size() * 4);
    const int handle = kit::CreateGraphFromSoftImage(soft);
    kit::DeleteSoftImage(soft);
    kit::SetDrawMode(kit::KIT_DRAWMODE_BILINEAR);
    kit::SetDrawBlendMode(kit::KIT_BLENDMODE_ALPHA, 200);
    kit::DrawRotaGraph(3, 5, 0.37, 2.1, handle, 1, 1);
    kit::DrawRectRotaGraph(630, 470, image.width / 3, image.height / 2, image.width, image.height, 1.0, 0.0, handle, 1,
                           0);
    kit::SetDrawBlendMode(kit::KIT_BLENDMODE_ADD, 255);
    kit::DrawModiGraphF(-3.5f, 2.25f, 40.0f, -7.0f, 33.0f, 29.5f, 1.0f, 20.0f, handle, 1);
    kit::SetDrawMode(kit::KIT_DRAWMODE_NEAREST);
    kit::DrawExtendGraph(600, 10, 590, 30, handle, 0);
    kit::DrawGraph(-image.width / 2, 470, handle, 1);
    kit::ResetGraphics();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kit::DecodedImage image;
    if (kit::DecodeImage(data, size, &image, kMaxSide) && image.width * image.height <= 256 * 256) {
        DrawEveryWay(image);
    }
    return 0;
}

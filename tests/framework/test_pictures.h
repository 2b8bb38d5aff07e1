// Small pictures for the drawing tests: images made from pixel functions, image files written into the
// working folder, and the back screen as it stands after some drawing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "kit/backend/backend.h"
#include "kit/graphics/back_screen.h"
#include "kit/graphics/png_writer.h"
#include "kit/graphics/soft_image.h"

using PixelAt = std::function<uint32_t(int x, int y)>;  // 0xAARRGGBB

// A new image of width x height pixels.
inline int MakeImage(int width, int height, const PixelAt& pixel) {
    const int soft = kit::MakeSoftImage(width, height);
    uint8_t* bytes = kit::GetImageAddressSoftImage(soft);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t p = pixel(x, y);
            uint8_t* out = bytes + 4 * (static_cast<size_t>(y) * width + x);
            out[0] = static_cast<uint8_t>(p);
            out[1] = static_cast<uint8_t>(p >> 8);
            out[2] = static_cast<uint8_t>(p >> 16);
            out[3] = static_cast<uint8_t>(p >> 24);
        }
    }
    const int image = kit::CreateGraphFromSoftImage(soft);
    kit::DeleteSoftImage(soft);
    return image;
}

// A PNG file of width x height pixels at a path relative to the working folder.
inline void WritePicture(const std::string& path, int width, int height, const PixelAt& pixel) {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) pixels.push_back(pixel(x, y));
    }
    const std::filesystem::path file(path);
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    kit::WritePngFile(path, pixels.data(), width, height);
}

using Screen = std::vector<uint32_t>;

// The back screen after clearing it and running draw.
inline Screen ScreenAfter(const std::function<void()>& draw) {
    kit::ClearDrawScreen();
    draw();
    const uint32_t* pixels = kit::BackScreenPixels();
    return Screen(pixels, pixels + kit::kScreenWidth * kit::kScreenHeight);
}

inline uint32_t ScreenPixel(const Screen& screen, int x, int y) { return screen[y * kit::kScreenWidth + x]; }

// The one table of the game's data files: name, folder, format, size and the recipe that makes each.
// The generator, the contact sheet and the tests all read it.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "tools/make_assets/canvas.h"
#include "tools/make_assets/noise.h"
#include "tools/make_assets/pcm.h"

namespace assets {

enum class Format {
    PngRgb,   // opaque or additive pictures, masks
    PngRgba,  // sprites and overlays with straight alpha
    Bmp,      // 24-bit effect sheets
    Wav,      // 16-bit PCM effects
    Ogg,      // Ogg Vorbis music
    Mp3,      // MPEG-1 Layer III effect
};

bool IsImage(Format format);

using ImageRecipe = void (*)(Canvas& canvas, Rng& rng);
using SoundRecipe = Pcm (*)(Rng& rng);

struct Asset {
    std::string_view folder;  // below the data folder
    std::string_view name;    // the file name the game looks up
    Format format;
    int width = 0;            // images: size in pixels
    int height = 0;
    int columns = 1;          // images: the grid the game cuts the picture into
    int rows = 1;
    int milliseconds = 0;     // sounds: the length
    ImageRecipe paint = nullptr;
    SoundRecipe render = nullptr;
};

// Every file the generator writes, in a fixed order.
std::span<const Asset> Catalogue();
// The entry of a file name, or null.
const Asset* FindAsset(std::string_view name);
// The file's path below the data folder, e.g. "file/graph/back.png".
std::string RelativePath(const Asset& asset);

}  // namespace assets

// Turns catalogue entries into pictures, sounds and file bytes, and writes the whole data folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/make_assets/canvas.h"
#include "tools/make_assets/catalogue.h"
#include "tools/make_assets/pcm.h"

namespace assets {

// The picture of an image or mask entry, at its catalogue size.
Canvas RenderPicture(const Asset& asset);
// The samples of a sound entry.
Pcm RenderSound(const Asset& asset);
// The bytes of the entry's file; empty when an encoder fails.
std::vector<uint8_t> EncodeAsset(const Asset& asset);

// Writes every file of the catalogue below `root`, making the folders. Stops at the first failure and
// gives false with a message naming the file.
bool WriteAll(const std::filesystem::path& root, std::string& error);

}  // namespace assets

// Writing a golden folder anew: a run draws the frames its frames.txt lists; each frame's hash goes into
// frames.txt and its picture into frames/NNNNNN.png, and no other picture stays in frames/. All of it is
// written into a new folder beside the golden one ("golden.writing" beside "golden") and moved in only when
// the run drew every frame, ended well and every file was written: a run that fails leaves the golden
// folder as it was.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/scenes/start/golden_frame_file.h"

// Takes one frame's picture of the screen's size, kit::kScreenWidth by kit::kScreenHeight pixels.
using GoldenPictureTaker = std::function<void(GoldenFrame& golden, const uint32_t* pixels)>;
// Draws the frames of goldens in their order, handing each one's picture to the taker; true when it drew
// every one of them and ended well.
using GoldenRun = std::function<bool(GoldenFrameFile* goldens, const GoldenPictureTaker& take)>;

// True when the folder was written anew; otherwise false, with what went wrong in error.
bool WriteGoldenFolder(const std::filesystem::path& folder, const GoldenRun& run, std::string* error);

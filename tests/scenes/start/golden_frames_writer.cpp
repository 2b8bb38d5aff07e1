#include "tests/scenes/start/golden_frames_writer.h"

#include <system_error>

#include "kit/graphics/png_writer.h"
#include "kit/kit.h"

namespace fs = std::filesystem;

namespace {

// The folder the new goldens are written into first: beside the golden folder, on the same file system, so
// that they move in by renaming. Whatever an earlier run that was cut off left there goes first; the folder
// goes with whatever it still holds when the writing ends.
class NewFolder {
public:
    explicit NewFolder(const fs::path& golden)
        : path_(golden.parent_path() / (golden.filename().string() + ".writing")) {
        fs::remove_all(path_);
        fs::create_directories(path_ / "frames");
    }
    ~NewFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    NewFolder(const NewFolder&) = delete;
    NewFolder& operator=(const NewFolder&) = delete;

    fs::path operator/(const char* name) const { return path_ / name; }

private:
    fs::path path_;
};

// Puts the new pictures and frames.txt in the place of the old ones, which go into the new folder to be
// removed with it; a rename that fails puts back what was moved before it.
bool MoveIn(const NewFolder& written, const fs::path& folder, std::string* error) {
    const fs::path old = written / "old-frames";
    std::error_code failed;
    fs::rename(folder / "frames", old, failed);
    const bool hadPictures = !failed;
    if (failed && failed != std::errc::no_such_file_or_directory) {
        *error = "cannot move " + (folder / "frames").string() + " aside: " + failed.message();
        return false;
    }
    fs::rename(written / "frames", folder / "frames", failed);
    if (!failed) {
        fs::rename(written / "frames.txt", folder / "frames.txt", failed);
        if (!failed) return true;
        std::error_code ignored;
        fs::rename(folder / "frames", written / "frames", ignored);
    }
    *error = "cannot move the new goldens into " + folder.string() + ": " + failed.message();
    std::error_code ignored;
    if (hadPictures) fs::rename(old, folder / "frames", ignored);
    return false;
}

}  // namespace

bool WriteGoldenFolder(const fs::path& folder, const GoldenRun& run, std::string* error) {
    GoldenFrameFile goldens;
    if (!ReadGoldenFrames(folder / "frames.txt", &goldens, error)) return false;
    const NewFolder written(folder);
    std::string unwritten;
    const bool ran = run(&goldens, [&](GoldenFrame& golden, const uint32_t* pixels) {
        golden.hash = PictureHash(pixels, static_cast<size_t>(kit::kScreenWidth) * kit::kScreenHeight);
        const fs::path path = written / "frames" / FramePictureName(golden.frame);
        if (!kit::WritePngFile(path.string(), pixels, kit::kScreenWidth, kit::kScreenHeight, kit::PngSize::kSmallest) &&
            unwritten.empty()) {
            unwritten = "cannot write " + path.string();
        }
    });
    if (!ran || !unwritten.empty()) {
        *error = ran ? unwritten : "the run did not draw every frame or did not end well";
        return false;
    }
    if (!WriteGoldenFrames(written / "frames.txt", goldens)) {
        *error = "cannot write " + (written / "frames.txt").string();
        return false;
    }
    return MoveIn(written, folder, error);
}

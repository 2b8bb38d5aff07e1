// Writing a golden folder anew: a run that draws every frame and ends well replaces frames.txt's hashes and
// the pictures in frames/; any other run, and a frames.txt that cannot be read, leave the whole folder as it
// was, byte for byte. The runs here are stand-ins that hand over plain pictures, so no game is played.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "kit/graphics/image_decoder.h"
#include "kit/kit.h"
#include "tests/kit/system/temp_folder.h"
#include "tests/scenes/start/golden_frames_writer.h"

namespace {

namespace fs = std::filesystem;

constexpr char kFramesText[] =
    "# the golden frames\n"
    "2      00000000000000aa  the title\n"
    "5      00000000000000bb  a play\n";

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every folder and file below root, each file with its size and the hash of its bytes.
std::map<std::string, std::string> Tree(const fs::path& root) {
    std::map<std::string, std::string> tree;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        std::string seen = "folder";
        if (!entry.is_directory()) {
            const std::string bytes = Read(entry.path());
            seen = std::to_string(bytes.size()) + " bytes, hash " + std::to_string(std::hash<std::string>{}(bytes));
        }
        tree[fs::relative(entry.path(), root).string()] = seen;
    }
    return tree;
}

// A screen-sized picture of one colour.
std::vector<uint32_t> Picture(uint32_t colour) {
    return std::vector<uint32_t>(static_cast<size_t>(kit::kScreenWidth) * kit::kScreenHeight, colour);
}

uint32_t ColourOf(const GoldenFrame& golden) { return 0xff000000u | static_cast<uint32_t>(golden.frame * 0x10203); }

// A stand-in for the game: draws the first `frames` golden frames in their colours, then gives `endsWell`.
GoldenRun Drawing(size_t frames, bool endsWell) {
    return [=](GoldenFrameFile* goldens, const GoldenPictureTaker& take) {
        for (size_t i = 0; i < frames && i < goldens->frames.size(); ++i) {
            take(goldens->frames[i], Picture(ColourOf(goldens->frames[i])).data());
        }
        return endsWell;
    };
}

class GoldenFolderWriterTest : public testing::Test {
protected:
    GoldenFolderWriterTest() {
        folder_.Write("golden/frames.txt", std::string(kFramesText));
        folder_.Write("golden/frames/000002.png", std::string("the title's old picture"));
        folder_.Write("golden/frames/000005.png", std::string("the play's old picture"));
        folder_.Write("golden/keys.txt", std::string("10 hold Z\n"));
    }

    fs::path Golden() const { return fs::path(folder_.Path()) / "golden"; }

    TempFolder folder_;
};

TEST_F(GoldenFolderWriterTest, AFailedRunLeavesTheFolderAsItWas) {
    struct Case {
        const char* what;
        const char* extraLine;  // added to frames.txt
        GoldenRun run;
    };
    const Case cases[] = {
        {"a line of frames.txt that is not a frame", "7      not-a-hash  the end\n", Drawing(2, true)},
        {"a run that ends before its last frame", "", Drawing(1, false)},
        {"a run that draws every frame and then ends badly", "", Drawing(2, false)},
    };
    for (const Case& c : cases) {
        folder_.Write("golden/frames.txt", std::string(kFramesText) + c.extraLine);
        const std::map<std::string, std::string> before = Tree(folder_.Path());
        std::string error;
        EXPECT_FALSE(WriteGoldenFolder(Golden(), c.run, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_EQ(Tree(folder_.Path()), before) << c.what;
    }
}

TEST_F(GoldenFolderWriterTest, AWholeRunReplacesTheHashesAndPictures) {
    folder_.Write("golden/frames/000009.png", std::string("the picture of a frame no longer listed"));
    folder_.Write("golden.writing/frames/000099.png", std::string("left by a run that was cut off"));
    std::string error;
    ASSERT_TRUE(WriteGoldenFolder(Golden(), Drawing(2, true), &error)) << error;

    GoldenFrameFile written;
    ASSERT_TRUE(ReadGoldenFrames(Golden() / "frames.txt", &written, &error)) << error;
    EXPECT_EQ(written.comments, std::vector<std::string>{"# the golden frames"});
    ASSERT_EQ(written.frames.size(), 2u);
    const std::map<std::string, std::string> tree = Tree(folder_.Path());
    for (const GoldenFrame& golden : written.frames) {
        const std::vector<uint32_t> drawn = Picture(ColourOf(golden));
        EXPECT_EQ(golden.hash, PictureHash(drawn.data(), drawn.size())) << golden.label;
        const std::string bytes = Read(Golden() / "frames" / FramePictureName(golden.frame));
        kit::DecodedImage picture;
        ASSERT_TRUE(kit::DecodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &picture));
        EXPECT_EQ(picture.argb, drawn) << golden.label;
    }
    std::vector<std::string> names;
    for (const auto& [name, bytes] : tree) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"golden", "golden/frames", "golden/frames.txt",
                                                "golden/frames/000002.png", "golden/frames/000005.png",
                                                "golden/keys.txt"}));
}

}  // namespace

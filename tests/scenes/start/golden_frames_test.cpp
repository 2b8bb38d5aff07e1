// Golden frames: the whole game, started as the binary starts it with
//     --headless --seed 7 --input tests/scenes/start/golden/keys.txt
// in a folder with the game's data and a table of small scores, runs through the attract loop (the title
// and the three demos in turn) and a live play that pauses, dies, takes a name, saves its replay and visits
// the ranking and the replay list before the exit from the title menu. Each frame listed in
// tests/scenes/start/golden/frames.txt must show the very picture its hash stands for: once drawn with the
// plain sampler, and once with the wide one where the processor has it. The pictures themselves are kept
// beside it as golden/frames/NNNNNN.png, each checked against its hash.
//
// A frame that differs is written into golden-frames/<sampler>/ of the build folder as NNNNNN-drawn.png,
// beside its golden picture NNNNNN-golden.png and their difference NNNNNN-diff.png (red where the pixels
// differ). After a change meant to alter the pictures, look at them and write the goldens anew with
// `cmake --build build --target goldens` (the disabled writer below), then look at the pictures it wrote
// into golden/frames/ before committing them with frames.txt. A test run never writes the goldens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "archive/archive_file_system.h"
#include "frontend/records/score_file.h"
#include "kit/graphics/bilinear_avx2.h"
#include "kit/graphics/image_decoder.h"
#include "kit/graphics/png_writer.h"
#include "kit/kit.h"
#include "scenes/start/command_line.h"
#include "scenes/start/game_main.h"
#include "scenes/start/platform_setup.h"
#include "tests/framework/work_folder.h"
#include "tests/kit/graphics/difference_picture.h"
#include "tests/scenes/start/golden_frame_file.h"
#include "tests/scenes/start/golden_frames_writer.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPixels = kit::kScreenWidth * kit::kScreenHeight;
const fs::path kGoldenFolder = fs::path(VORLA_SOURCE_DIR) / "tests/scenes/start/golden";
const fs::path kPictureFolder = fs::path(VORLA_BINARY_DIR) / "golden-frames";

std::string HashText(uint64_t hash) {
    char text[24];
    std::snprintf(text, sizeof text, "%016" PRIx64, hash);
    return text;
}

bool WritePicture(const fs::path& path, const std::vector<uint32_t>& pixels) {
    return kit::WritePngFile(path.string(), pixels.data(), kit::kScreenWidth, kit::kScreenHeight);
}

fs::path CommittedPicturePath(const GoldenFrame& golden) {
    return kGoldenFolder / "frames" / FramePictureName(golden.frame);
}

// The committed picture of a golden frame, when it is there and has the frame's hash.
bool CommittedPicture(const GoldenFrame& golden, std::vector<uint32_t>* out) {
    std::ifstream in(CommittedPicturePath(golden), std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    kit::DecodedImage picture;
    if (!kit::DecodePng(bytes.data(), bytes.size(), &picture) || picture.argb.size() != static_cast<size_t>(kPixels) ||
        PictureHash(picture.argb.data(), picture.argb.size()) != golden.hash) {
        return false;
    }
    *out = std::move(picture.argb);
    return true;
}

// Writes what a frame that differs from its golden drew, its golden picture and their difference; gives
// the lines of the failure message.
std::string ReportDifference(const GoldenFrame& golden, uint64_t hash, const std::vector<uint32_t>& pixels,
                             const fs::path& out) {
    std::ostringstream report;
    report << "frame " << golden.frame << " (" << golden.label << "): hash " << HashText(hash) << ", golden "
           << HashText(golden.hash) << "\n  drawn: " << (out / FramePictureName(golden.frame, "-drawn")).string();
    WritePicture(out / FramePictureName(golden.frame, "-drawn"), pixels);
    std::vector<uint32_t> expected;
    if (CommittedPicture(golden, &expected)) {
        std::vector<uint32_t> difference;
        const int differing = DifferencePicture(pixels, expected, &difference);
        WritePicture(out / FramePictureName(golden.frame, "-golden"), expected);
        WritePicture(out / FramePictureName(golden.frame, "-diff"), difference);
        report << "\n  golden and difference (" << differing << " pixels differ): "
               << (out / FramePictureName(golden.frame, "-golden")).string() << ", "
               << (out / FramePictureName(golden.frame, "-diff")).string();
    } else {
        report << "\n  no golden picture with that hash at " << CommittedPicturePath(golden).string();
    }
    return report.str() + "\n";
}

// A score table that the live play enters in fourth place: 2000 / rank.
bool WriteSmallScores() {
    ScoreRecord table[48];
    MakeDefaultScoreTable(table);
    for (int k = 0; k < 48; ++k) table[k].score = 2000 / (k + 1);
    return WriteScoreFile(table);
}

// How the run ended.
struct RunEnd {
    int code = -1;
    bool throughTheExitScene = false;  // the exit scene shut the kit down; a closed window leaves it running
};

// Runs the game as the binary's entry point does, with a hook that sees every flipped frame.
RunEnd RunTheGame(std::vector<const char*> args, kit::FlipHook hook) {
    args.insert(args.begin(), "vorla");
    CommandLine options;
    std::string error;
    RunEnd end;
    EXPECT_TRUE(ParseCommandLine(static_cast<int>(args.size()), args.data(), &options, &error)) << error;
    PlatformSetup platform;
    EXPECT_TRUE(platform.Install(options, &error)) << error;
    kit::SetFlipHook(std::move(hook));
    InstallArchiveFileSystem();
    end.code = RunCatchingErrors(GameMain);
    end.throughTheExitScene = !kit::KitStarted();
    return end;
}

struct Sampler {
    const char* name;
    bool wide;
};

void PrintTo(const Sampler& sampler, std::ostream* out) { *out << sampler.name; }

// Sets the sampler for the length of a test.
class SamplerChoice {
public:
    explicit SamplerChoice(bool wide) : before_(kit::AllowWideSampling(wide)) {}
    ~SamplerChoice() { kit::AllowWideSampling(before_); }

private:
    bool before_;
};

// Runs the whole game of the golden frames and shows each chosen frame's picture to the check, drawn by the
// sampler in force; false (with failures added) when the game cannot run, ends before the last one or ends
// badly.
bool RunTheGoldenGame(GoldenFrameFile* goldens, const GoldenPictureTaker& check) {
    const fs::path data = fs::path(VORLA_RUN_DIR) / "file";
    WorkFolder folder;
    fs::create_directory_symlink(data, "file");
    fs::create_directory("replay");
    if (!WriteSmallScores()) {
        ADD_FAILURE() << "cannot write the score table";
        return false;
    }
    const int64_t base = kit::FlipCount();
    size_t next = 0;  // the next golden frame
    const std::string keys = (kGoldenFolder / "keys.txt").string();
    const auto hook = [&](int64_t count, const uint32_t* pixels) {
        if (next == goldens->frames.size() || goldens->frames[next].frame != count - base) return;
        check(goldens->frames[next++], pixels);
    };
    const RunEnd end = RunTheGame({"--headless", "--seed", "7", "--input", keys.c_str(), "--frames", "20000"}, hook);
    EXPECT_EQ(end.code, 0);
    EXPECT_TRUE(end.throughTheExitScene) << "the game ends by the exit from the title menu";
    EXPECT_EQ(WorkFolder::CountIn("Log.txt", "Caution"), 0) << WorkFolder::Read("Log.txt");
    if (next < goldens->frames.size()) {
        ADD_FAILURE() << "the run ended before frame " << goldens->frames[next].frame << " ("
                      << goldens->frames[next].label << ")";
    }
    return !::testing::Test::HasFailure();
}

bool GameDataThere() { return fs::is_directory(fs::path(VORLA_RUN_DIR) / "file" / "graph"); }

class GoldenFramesTest : public ::testing::TestWithParam<Sampler> {};

TEST_P(GoldenFramesTest, TheWholeGameShowsItsGoldenFrames) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "a long run, for the normal build only";
#endif
    if (!GameDataThere()) GTEST_SKIP() << "no game data in " << VORLA_RUN_DIR;
    const Sampler sampler = GetParam();
    const SamplerChoice choice(sampler.wide);
    if (sampler.wide && !kit::WideSamplingOn()) GTEST_SKIP() << "no wide sampler on this processor";
    const fs::path out = kPictureFolder / sampler.name;
    fs::remove_all(out);
    fs::create_directories(out);

    GoldenFrameFile goldens;
    std::string error;
    ASSERT_TRUE(ReadGoldenFrames(kGoldenFolder / "frames.txt", &goldens, &error)) << error;
    std::string failures;
    RunTheGoldenGame(&goldens, [&](GoldenFrame& golden, const uint32_t* pixels) {
        const uint64_t hash = PictureHash(pixels, kPixels);
        if (hash != golden.hash) failures += ReportDifference(golden, hash, {pixels, pixels + kPixels}, out);
    });
    EXPECT_TRUE(failures.empty()) << failures
                                  << "If the change is meant, look at the drawn pictures, then write the goldens anew: "
                                     "cmake --build build --target goldens";
}

// Every golden frame's committed picture is there and has the frame's hash, and no other picture is kept.
TEST(GoldenFramePictures, EachHasTheHashOfItsFrame) {
    GoldenFrameFile goldens;
    std::string error;
    ASSERT_TRUE(ReadGoldenFrames(kGoldenFolder / "frames.txt", &goldens, &error)) << error;
    std::vector<fs::path> expected;
    for (const GoldenFrame& golden : goldens.frames) {
        std::vector<uint32_t> picture;
        EXPECT_TRUE(CommittedPicture(golden, &picture))
            << CommittedPicturePath(golden).string() << " is missing or lacks the hash of frame " << golden.frame;
        expected.push_back(CommittedPicturePath(golden));
    }
    std::vector<fs::path> kept;
    for (const fs::directory_entry& entry : fs::directory_iterator(kGoldenFolder / "frames")) {
        kept.push_back(entry.path());
    }
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, expected) << "the folder holds the pictures of the frames in frames.txt, and nothing else";
}

// Writes frames.txt's hashes and the pictures of its frames anew, drawn by the plain sampler, which every
// processor has; a run that fails leaves them as they were. Disabled, so that no test run writes the
// goldens: the `goldens` target runs it.
TEST(GoldenFramesWriter, DISABLED_WritesTheGoldenFrames) {
    ASSERT_TRUE(GameDataThere()) << "no game data in " << VORLA_RUN_DIR;
    const SamplerChoice choice(false);
    std::string error;
    ASSERT_TRUE(WriteGoldenFolder(kGoldenFolder, RunTheGoldenGame, &error))
        << error << "; " << kGoldenFolder.string() << " is left as it was";
    std::printf("wrote %s and the pictures in %s: look at them before committing\n",
                (kGoldenFolder / "frames.txt").c_str(), (kGoldenFolder / "frames").c_str());
}

INSTANTIATE_TEST_SUITE_P(Sampler, GoldenFramesTest, ::testing::Values(Sampler{"plain", false}, Sampler{"wide", true}),
                         [](const ::testing::TestParamInfo<Sampler>& info) { return std::string(info.param.name); });

}  // namespace

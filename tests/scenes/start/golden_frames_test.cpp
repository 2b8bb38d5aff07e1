// Golden frames: the whole game, started as the binary starts it with
//     --headless --seed 7 --input tests/scenes/start/golden/keys.txt
// in a folder with the game's data and a table of small scores, runs through the attract loop (the title
// and the three demos in turn) and a live play that pauses, dies, takes a name, saves its replay and visits
// the ranking and the replay list before the exit from the title menu. Each frame listed in
// tests/scenes/start/golden/frames.txt must show the very picture its hash stands for: once drawn with the
// plain sampler, and once with the wide one where the processor has it.
//
// A frame that differs is written into golden-frames/<sampler>/ of the build folder as NNNNNN-drawn.png.
// Every run keeps the pictures of the frames that matched in golden-frames/seen/, named by their hash; where
// the golden one is there, the difference is written beside the drawn one: NNNNNN-golden.png and
// NNNNNN-diff.png (red where the pixels differ). So to see a change, run this test on the commit before it
// and then on the change, in the same build folder. After a change meant to alter the pictures, look at them
// and write the goldens anew with `cmake --build build --target goldens`, which also writes every chosen
// frame as golden-frames/plain/NNNNNN.png: look at those before committing.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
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

std::string FrameName(int64_t frame, const char* suffix) {
    char name[40];
    std::snprintf(name, sizeof name, "%06" PRId64 "%s.png", frame, suffix);
    return name;
}

bool WritePicture(const fs::path& path, const std::vector<uint32_t>& pixels) {
    return kit::WritePngFile(path.string(), pixels.data(), kit::kScreenWidth, kit::kScreenHeight);
}

// The picture kept in seen/ for a hash, when there is one that still has that hash.
bool KeptPicture(uint64_t hash, std::vector<uint32_t>* out) {
    std::ifstream in(kPictureFolder / "seen" / (HashText(hash) + ".png"), std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    kit::DecodedImage picture;
    if (!kit::DecodePng(bytes.data(), bytes.size(), &picture) || picture.argb.size() != static_cast<size_t>(kPixels) ||
        PictureHash(picture.argb.data(), picture.argb.size()) != hash) {
        return false;
    }
    *out = std::move(picture.argb);
    return true;
}

// Keeps a picture in seen/ under its hash. Two runs at once may keep the same one: each writes a file of
// its own and moves it into place.
void KeepPicture(uint64_t hash, const std::vector<uint32_t>& pixels, const std::string& writer) {
    const fs::path kept = kPictureFolder / "seen" / (HashText(hash) + ".png");
    if (fs::exists(kept)) return;
    const fs::path part = kept.string() + "." + writer;
    if (WritePicture(part, pixels)) fs::rename(part, kept);
}

// Writes what a frame that differs from its golden drew, and the golden picture and the difference where
// the golden picture was kept; gives the lines of the failure message.
std::string ReportDifference(const GoldenFrame& golden, uint64_t hash, const std::vector<uint32_t>& pixels,
                             const fs::path& out) {
    std::ostringstream report;
    report << "frame " << golden.frame << " (" << golden.label << "): hash " << HashText(hash) << ", golden "
           << HashText(golden.hash) << "\n  drawn: " << (out / FrameName(golden.frame, "-drawn")).string();
    WritePicture(out / FrameName(golden.frame, "-drawn"), pixels);
    std::vector<uint32_t> expected;
    if (KeptPicture(golden.hash, &expected)) {
        std::vector<uint32_t> difference;
        const int differing = DifferencePicture(pixels, expected, &difference);
        WritePicture(out / FrameName(golden.frame, "-golden"), expected);
        WritePicture(out / FrameName(golden.frame, "-diff"), difference);
        report << "\n  golden and difference (" << differing << " pixels differ): "
               << (out / FrameName(golden.frame, "-golden")).string() << ", "
               << (out / FrameName(golden.frame, "-diff")).string();
    } else {
        report << "\n  the golden picture was not seen in " << (kPictureFolder / "seen").string()
               << ": run this test on the commit before the change, in this build folder, to keep it";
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

class GoldenFramesTest : public ::testing::TestWithParam<Sampler> {};

TEST_P(GoldenFramesTest, TheWholeGameShowsItsGoldenFrames) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "a long run, for the normal build only";
#endif
    const fs::path data = fs::path(VORLA_RUN_DIR) / "file";
    if (!fs::is_directory(data / "graph")) GTEST_SKIP() << "no game data in " << data;
    const Sampler sampler = GetParam();
    const SamplerChoice choice(sampler.wide);
    if (sampler.wide && !kit::WideSamplingOn()) GTEST_SKIP() << "no wide sampler on this processor";
    // The goldens are written by the plain sampler, which every processor has; the wide run then holds them.
    const bool rewrite = !sampler.wide && std::getenv("UPDATE_GOLDENS") != nullptr;

    GoldenFrameFile goldens;
    std::string error;
    ASSERT_TRUE(ReadGoldenFrames(kGoldenFolder / "frames.txt", &goldens, &error)) << error;
    const fs::path out = kPictureFolder / sampler.name;
    fs::remove_all(out);
    fs::create_directories(out);
    fs::create_directories(kPictureFolder / "seen");

    WorkFolder folder;
    fs::create_directory_symlink(data, "file");
    fs::create_directory("replay");
    ASSERT_TRUE(WriteSmallScores());

    const int64_t base = kit::FlipCount();
    size_t next = 0;  // the next golden frame
    std::string failures;
    const std::string keys = (kGoldenFolder / "keys.txt").string();
    const RunEnd end = RunTheGame(
        {"--headless", "--seed", "7", "--input", keys.c_str(), "--frames", "20000"},
        [&](int64_t count, const uint32_t* pixels) {
            if (next == goldens.frames.size() || goldens.frames[next].frame != count - base) return;
            GoldenFrame& golden = goldens.frames[next++];
            const uint64_t hash = PictureHash(pixels, kPixels);
            const std::vector<uint32_t> picture(pixels, pixels + kPixels);
            if (rewrite) {
                golden.hash = hash;
                WritePicture(out / FrameName(golden.frame, ""), picture);
            }
            if (hash == golden.hash) {
                KeepPicture(hash, picture, sampler.name);
            } else {
                failures += ReportDifference(golden, hash, picture, out);
            }
        });

    EXPECT_EQ(end.code, 0);
    EXPECT_TRUE(end.throughTheExitScene) << "the game ends by the exit from the title menu";
    EXPECT_EQ(WorkFolder::CountIn("Log.txt", "Caution"), 0) << WorkFolder::Read("Log.txt");
    ASSERT_EQ(next, goldens.frames.size()) << "the run ended before frame " << goldens.frames[next].frame << " ("
                                           << goldens.frames[next].label << ")";
    if (rewrite) {
        ASSERT_TRUE(WriteGoldenFrames(kGoldenFolder / "frames.txt", goldens));
        std::printf("wrote %s; the pictures are in %s: look at them before committing\n",
                    (kGoldenFolder / "frames.txt").c_str(), out.c_str());
        return;
    }
    EXPECT_TRUE(failures.empty()) << failures
                                  << "If the change is meant, look at the drawn pictures, then write the goldens anew: "
                                     "cmake --build build --target goldens";
}

INSTANTIATE_TEST_SUITE_P(Sampler, GoldenFramesTest, ::testing::Values(Sampler{"plain", false}, Sampler{"wide", true}),
                         [](const ::testing::TestParamInfo<Sampler>& info) { return std::string(info.param.name); });

}  // namespace

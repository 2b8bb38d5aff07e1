// The data folder as the game finds it: every file under its exact name, decodable, with its size,
// format and length; and the same bytes from every run.
#include "tools/make_assets/generate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/tools/make_assets/file_readers.h"
#include "tools/make_assets/sounds.h"

namespace assets {
namespace {

using assets_test::DecodeBmp;
using assets_test::DecodePng;
using assets_test::ReadBytes;

// A folder of its own for each test, removed afterwards.
class DataFolderTest : public testing::Test {
protected:
    // Removes anything left at this test's name and leaf under the build tree and records the path
    // for TearDown. The folder itself is not created here.
    std::filesystem::path Folder(const std::string& leaf) {
        const std::filesystem::path path = std::filesystem::path(VORLA_BINARY_DIR) / "make_assets_test" /
                                           testing::UnitTest::GetInstance()->current_test_info()->name() / leaf;
        std::filesystem::remove_all(path);
        made_.push_back(path);
        return path;
    }
    void TearDown() override {
        // Removes every folder handed out, whether the test passed or failed.
        for (const auto& path : made_) std::filesystem::remove_all(path);
    }

private:
    std::vector<std::filesystem::path> made_;
};

TEST_F(DataFolderTest, EveryFileIsWrittenUnderItsNameWithItsFormatAndSize) {
    const std::filesystem::path root = Folder("run");
    std::string error;
    // WriteAll reports failure through its return value and puts the reason in error.
    ASSERT_TRUE(WriteAll(root, error)) << error;

    for (const Asset& asset : Catalogue()) {
        // Tags every failure below with the asset's path.
        SCOPED_TRACE(RelativePath(asset));
        const std::vector<uint8_t> bytes = ReadBytes(root / RelativePath(asset));
        // An empty result fails the asset before any decoding is tried.
        ASSERT_FALSE(bytes.empty());
        switch (asset.format) {
            case Format::PngRgb:
            case Format::PngRgba: {
                const assets_test::Picture picture = DecodePng(bytes);
                ASSERT_TRUE(picture.ok);
                EXPECT_EQ(picture.width, asset.width);
                EXPECT_EQ(picture.height, asset.height);
                // Only RGBA assets carry an alpha channel.
                EXPECT_EQ(picture.hasAlpha, asset.format == Format::PngRgba);
                // Nothing but the pixels: no time, text or gamma chunks that could differ between runs.
                for (const std::string& chunk : picture.chunks) {
                    EXPECT_TRUE(chunk == "IHDR" || chunk == "IDAT" || chunk == "IEND") << chunk;
                }
                break;
            }
            case Format::Bmp: {
                const assets_test::Picture picture = DecodeBmp(bytes);
                ASSERT_TRUE(picture.ok);
                EXPECT_EQ(picture.width, asset.width);
                EXPECT_EQ(picture.height, asset.height);
                break;
            }
            case Format::Wav: {
                const assets_test::WavInfo wav = assets_test::ReadWav(bytes);
                ASSERT_TRUE(wav.ok);
                EXPECT_EQ(wav.channels, 1);
                EXPECT_EQ(wav.rate, 44100);
                EXPECT_EQ(wav.bits, 16);
                // Length from the sample count: 22050 samples at 44100 Hz are 500 ms. This must be
                // within 1 ms of the catalogue's figure and under two seconds.
                const double ms = wav.samples.size() * 1000.0 / wav.rate;
                EXPECT_NEAR(ms, asset.milliseconds, 1.0);
                EXPECT_LT(ms, 2000.0);
                break;
            }
            case Format::Ogg: {
                const assets_test::OggInfo ogg = assets_test::ReadOgg(bytes);
                ASSERT_TRUE(ogg.ok);
                EXPECT_TRUE(ogg.beginsStream);
                EXPECT_TRUE(ogg.endsStream);
                EXPECT_TRUE(ogg.sameSerial);
                EXPECT_EQ(ogg.channels, 2);
                EXPECT_EQ(ogg.rate, 44100);
                EXPECT_EQ(ogg.lastGranule, kMusicLoopFrames);  // exactly one loop
                break;
            }
            case Format::Mp3: {
                const assets_test::Mp3Info mp3 = assets_test::ReadMp3(bytes);
                ASSERT_TRUE(mp3.ok);
                EXPECT_TRUE(mp3.mpeg1Layer3);
                EXPECT_TRUE(mp3.mono);
                EXPECT_EQ(mp3.kilobits, 128);
                EXPECT_EQ(mp3.rate, 44100);
                EXPECT_FALSE(mp3.infoTag);
                EXPECT_FALSE(mp3.id3);
                // An MPEG-1 Layer III frame holds 1152 samples, so at 44100 Hz the 5.0 to 6.5
                // second range allows about 192 to 248 frames.
                const double seconds = mp3.frames * 1152.0 / mp3.rate;
                EXPECT_GE(seconds, 5.0);  // must outlast the 300-frame game-over screen
                EXPECT_LT(seconds, 6.5);
                break;
            }
        }
    }
}

TEST_F(DataFolderTest, TwoRunsWriteIdenticalBytes) {
    const std::filesystem::path first = Folder("first");
    const std::filesystem::path second = Folder("second");
    std::string error;
    ASSERT_TRUE(WriteAll(first, error)) << error;
    ASSERT_TRUE(WriteAll(second, error)) << error;
    for (const Asset& asset : Catalogue()) {
        const std::vector<uint8_t> a = ReadBytes(first / RelativePath(asset));
        ASSERT_FALSE(a.empty()) << asset.name;
        // Whole-file equality, so any byte that varies between runs fails the asset by name.
        EXPECT_TRUE(a == ReadBytes(second / RelativePath(asset))) << asset.name;
    }
}

TEST_F(DataFolderTest, AFolderThatCannotBeMadeIsReported) {
    const std::filesystem::path blocker = Folder("blocker");
    // Folder removes only the leaf, so the parent is made here before a plain file is put where
    // the leaf would go.
    std::filesystem::create_directories(blocker.parent_path());
    { std::ofstream(blocker) << "a file where the data folder should go"; }
    std::string error;
    EXPECT_FALSE(WriteAll(blocker, error));
    // The failure must also give a reason containing the words cannot write.
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

}  // namespace
}  // namespace assets

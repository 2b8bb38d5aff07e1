/*
 * Tests PlatformSetup from headless command-line options. Each case builds a PlatformSetup, calls
 * Install, then starts the kit and flips frames through RunFrames. The tests cover when the run
 * closes, which frames are dumped as pictures, how unreached dump frames are named, and how
 * RunCatchingErrors turns an escaped throw into an exit code. Many cases put the setup in its own
 * braces, so the checks after them see what is left once the setup is gone. Flip counts run across
 * the whole process, so frame numbers are always written relative to base_.
 */
#include "scenes/start/platform_setup.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "kit/kit.h"
#include "kit/system/wall_clock.h"
#include "tests/framework/work_folder.h"
#include "tests/kit/system/stderr_capture.h"

namespace {

namespace fs = std::filesystem;

class PlatformSetupTest : public ::testing::Test {
protected:
    // Taking the base in SetUp gives every test numbers counted from its own first flip.
    void SetUp() override { SetUpFrameBase(); }

    static CommandLine Headless(int64_t frames) {
        CommandLine options;
        options.headless = true;
        options.frames = frames;
        return options;
    }

    // Starts the kit and flips until the window closes; gives the number of flips that were shown.
    static int64_t RunFrames() {
        EXPECT_EQ(kit::KitInit(), 0);
        const int64_t before = kit::FlipCount();
        // The flip comes before the close check, so the frame after which the window closes is
        // still counted: Headless(3) gives 3.
        do {
            kit::ScreenFlip();
        } while (kit::ProcessMessage() != -1);
        return kit::FlipCount() - before;
    }

    // Frames are numbered for the whole process; these give the numbers of the frames this test flips.
    void SetUpFrameBase() { base_ = kit::FlipCount(); }
    std::string FramesFromNow(std::initializer_list<int64_t> frames) const {
        std::string list;
        for (int64_t frame : frames) list += (list.empty() ? "" : ",") + std::to_string(base_ + frame);
        return list;
    }
    std::string PictureName(int64_t frame) const {
        char name[40];
        // With base_ 120 and frame 3, this gives frame-000123.png.
        std::snprintf(name, sizeof name, "frame-%06lld.png", static_cast<long long>(base_ + frame));
        return name;
    }

    WorkFolder folder_;
    // This uses folder_, so folder_ must stay declared above it for its path to exist here.
    const fs::path dir_ = folder_.Path();
    int64_t base_ = 0;
};

TEST_F(PlatformSetupTest, TheHeadlessRunClosesAtTheEarlierOfFramesAndScript) {
    {
        std::ofstream script(dir_ / "play.txt");
        script << "0 hold Z\n5 close\n";
    }
    struct Case {
        int64_t frames;
        int64_t expected;
    };
    // Each case closes at the earlier of its frame limit and the script's close at frame 5: a
    // limit of 3 gives 3, a limit of 8 gives 5, and -1 leaves only the script to close it, so 5.
    for (const Case c : {Case{3, 3}, Case{8, 5}, Case{-1, 5}}) {
        PlatformSetup platform;
        CommandLine options = Headless(c.frames);
        options.inputPath = (dir_ / "play.txt").string();
        std::string error;
        ASSERT_TRUE(platform.Install(options, &error)) << error;
        kit::DeviceState state;
        kit::GetBackend().ReadDevices(state);
        EXPECT_NE(state.keys[0x2C], 0);  // the script's devices are fed
        EXPECT_EQ(RunFrames(), c.expected) << c.frames;
    }
}

TEST_F(PlatformSetupTest, AScriptThatCannotBeReadIsRefused) {
    fs::create_directory(dir_ / "folder");
    // Both a missing path and a folder must fail, and the error must name the path.
    for (const char* name : {"missing.txt", "folder"}) {
        PlatformSetup platform;
        CommandLine options = Headless(3);
        options.inputPath = (dir_ / name).string();
        std::string error;
        EXPECT_FALSE(platform.Install(options, &error)) << name;
        EXPECT_NE(error.find(options.inputPath), std::string::npos) << error;
    }
}

TEST_F(PlatformSetupTest, TheChosenFramesAreWrittenAsNumberedPictures) {
    {
        PlatformSetup platform;
        CommandLine options = Headless(4);
        options.dumpFolder = "shots/deeper";  // made when missing, relative to the start folder
        // This chooses frames 1 and 3 through 10. The run stops after 4 flips, so pictures 1, 3
        // and 4 exist, while 2 was not chosen and 5 was never reached.
        ASSERT_TRUE(FrameList::Parse(FramesFromNow({1, 3}) + "-" + FramesFromNow({10}), &options.dumpAt));
        std::string error;
        ASSERT_TRUE(platform.Install(options, &error)) << error;
        EXPECT_EQ(RunFrames(), 4);
        // This reads the setup's state before the closing brace destroys it.
        EXPECT_FALSE(platform.DumpFailed());
    }
    const fs::path shots = dir_ / "shots/deeper";
    EXPECT_TRUE(fs::exists(shots / PictureName(1)));
    EXPECT_FALSE(fs::exists(shots / PictureName(2)));
    EXPECT_TRUE(fs::exists(shots / PictureName(3)));
    EXPECT_TRUE(fs::exists(shots / PictureName(4)));
    EXPECT_FALSE(fs::exists(shots / PictureName(5)));
}

TEST_F(PlatformSetupTest, AFrameThatCannotBeWrittenIsReported) {
    PlatformSetup platform;
    CommandLine options = Headless(2);
    options.dumpFolder = "shots";
    ASSERT_TRUE(FrameList::Parse(FramesFromNow({2}), &options.dumpAt));
    std::string error;
    ASSERT_TRUE(platform.Install(options, &error)) << error;
    // The folder is made after Install, so the dump folder exists and only the picture write
    // fails.
    fs::create_directories(dir_ / "shots" / PictureName(2));  // a folder where the picture should go
    RunFrames();
    EXPECT_TRUE(platform.DumpFailed());
}

// A run of five frames: the chosen frames after the fifth are named once it ends, on standard error and in
// the log; where every chosen frame was reached nothing is said.
TEST_F(PlatformSetupTest, ChosenFramesTheRunNeverReachedAreNamed) {
    struct Case {
        std::string chosen;
        std::string named;  // empty: nothing is said
    };
    // Frame numbers go on across the cases, so each case is written from its own first frame.
    const auto caseFromNow = [this](size_t i) {
        // The cases are built inside the lambda so that FramesFromNow reads the base_ just set for
        // that case.
        const Case cases[] = {
            {FramesFromNow({2}) + "," + FramesFromNow({4}) + "-" + FramesFromNow({7}) + "," + FramesFromNow({10}),
             FramesFromNow({6}) + "-" + FramesFromNow({7}) + "," + FramesFromNow({10})},
            {FramesFromNow({1}) + "-" + FramesFromNow({5}), ""},
        };
        return cases[i];
    };
    for (size_t i = 0; i < 2; ++i) {
        // The base is reset per case because the frames of the first case move the flip count on.
        SetUpFrameBase();
        const Case c = caseFromNow(i);
        StderrCapture standardError;
        {
            PlatformSetup platform;
            CommandLine options = Headless(5);
            options.dumpFolder = "shots";
            ASSERT_TRUE(FrameList::Parse(c.chosen, &options.dumpAt));
            std::string error;
            ASSERT_TRUE(platform.Install(options, &error)) << error;
            EXPECT_EQ(RunFrames(), 5);
        }
        const std::string rest = "chosen by --dump-at that were never reached (the run ended after frame " +
                                 FramesFromNow({5}) + "): " + c.named;
        // In the first case the chosen frames are 2, 4 to 7, and 10. After five frames, 6 to 7 and
        // 10 are unreached and named together as one list.
        EXPECT_EQ(standardError.Text(), c.named.empty() ? "" : "vorla: frames " + rest + "\n") << c.chosen;
        EXPECT_EQ(WorkFolder::CountIn("Log.txt", ":Frames " + rest + "\r\n"), c.named.empty() ? 0 : 1) << c.chosen;
        EXPECT_EQ(WorkFolder::CountIn("Log.txt", "Frames chosen"), c.named.empty() ? 0 : 1) << c.chosen;
    }
}

TEST_F(PlatformSetupTest, ADumpFolderThatCannotBeMadeIsRefused) {
    { std::ofstream file(dir_ / "taken"); }
    PlatformSetup platform;
    CommandLine options = Headless(2);
    options.dumpFolder = "taken/shots";
    ASSERT_TRUE(FrameList::Parse("1", &options.dumpAt));
    std::string error;
    EXPECT_FALSE(platform.Install(options, &error));
    EXPECT_NE(error.find("taken/shots"), std::string::npos) << error;
}

TEST_F(PlatformSetupTest, AnEscapedErrorIsLoggedTheKitEndsAndTheCodeIsThree) {
    PlatformSetup platform;
    std::string error;
    ASSERT_TRUE(platform.Install(Headless(10), &error));
    // The kit is started before the throw, so the test can check that the error path also ended
    // the kit.
    const int code = RunCatchingErrors([]() -> int {
        EXPECT_EQ(kit::KitInit(), 0);
        throw std::runtime_error("broken on purpose");
    });
    EXPECT_EQ(code, kExitUncaughtError);
    EXPECT_FALSE(kit::KitStarted());
    std::ifstream in(dir_ / "Log.txt", std::ios::binary);
    std::stringstream log;
    log << in.rdbuf();
    EXPECT_NE(log.str().find("Stopped on an unexpected error: broken on purpose\r\n"), std::string::npos) << log.str();
    EXPECT_NE(log.str().find("Kit end\r\n"), std::string::npos) << log.str();

    // A throw of a value that is not a std::exception still gives the same code, while a normal
    // return passes its value through.
    EXPECT_EQ(RunCatchingErrors([]() -> int { throw 42; }), kExitUncaughtError);
    EXPECT_EQ(RunCatchingErrors([] { return 7; }), 7);
}

TEST_F(PlatformSetupTest, ThePresetAnswerReachesTheQuestionAndGoesWithTheSetup) {
    {
        // This scope ends the setup before the second question is asked.
        PlatformSetup platform;
        CommandLine options = Headless(1);
        options.answer = kit::kAnswerYes;
        std::string error;
        ASSERT_TRUE(platform.Install(options, &error));
        EXPECT_EQ(kit::MessageBoxA(nullptr, "q", "c", 0x103), kit::kAnswerYes);
    }
    EXPECT_EQ(kit::MessageBoxA(nullptr, "q", "c", 0x103), kit::kAnswerCannotShow);  // back to no backend
}

TEST_F(PlatformSetupTest, TheSeedStandsInForTheClockSecondsAndGoesWithTheSetup) {
    // The seed range includes both ends of uint32_t, zero and the largest value.
    for (const uint32_t seed : {0u, 1234u, 4294967295u}) {
        {
            PlatformSetup platform;
            CommandLine options = Headless(1);
            options.seed = seed;
            std::string error;
            ASSERT_TRUE(platform.Install(options, &error));
            EXPECT_EQ(kit::WallClockSeconds(), seed);
        }
        const uint32_t now = static_cast<uint32_t>(std::time(nullptr));
        // Because the subtraction is unsigned, a clock earlier than now would wrap to a huge value
        // and fail this check too, so it bounds the difference on both sides.
        EXPECT_LE(kit::WallClockSeconds() - now, 1u) << "the clock again after " << seed;
    }
}

}  // namespace

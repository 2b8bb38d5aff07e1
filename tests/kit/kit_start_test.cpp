/*
 * Tests the kit's lifecycle through KitInit, KitEnd and KitReleasePlatform. Areas checked are the
 * window mode and title handed to OpenWindow, repeated starts and ends, a failed window, the log
 * format, and the default file system's start and end. It also checks the return to the start
 * folder and random seeding from the backend clock. KitFixture resets global kit state after every
 * test, and RecordingBackend counts the kit's calls.
 */
#include <gtest/gtest.h>

#include <string>

#include "kit/backend/headless/headless_backend.h"
#include "kit/kit.h"
#include "kit/system/mt_random.h"
#include "tests/kit/kit_fixture.h"
#include "tests/kit/recording_backend.h"

namespace {

using kit_test::KitFixture;
using kit_test::RecordingBackend;

class KitStartTest : public KitFixture {};

TEST_F(KitStartTest, InitOpensTheAskedWindowAndEndClosesItOnce) {
    RecordingBackend* backend = Install(std::make_unique<RecordingBackend>());
    kit::ChangeWindowMode(1);
    // Mode and title are set before KitInit and reach the WindowSettings passed to OpenWindow.
    EXPECT_EQ(kit::SetGraphMode(640, 480, 32, 60), 0);
    EXPECT_EQ(kit::SetMainWindowText("vorla ostrevane"), 0);

    ASSERT_EQ(kit::KitInit(), 0);
    EXPECT_TRUE(kit::KitStarted());
    ASSERT_EQ(backend->opened.size(), 1u);
    EXPECT_EQ(backend->opened[0].title, "vorla ostrevane");
    EXPECT_TRUE(backend->opened[0].windowed);
    EXPECT_EQ(kit::KitInit(), 0);  // a second start while running changes nothing
    EXPECT_EQ(backend->opened.size(), 1u);

    EXPECT_EQ(kit::KitEnd(), 0);
    // A second KitEnd also returns 0 but does not close the window again, so closeCalls stays 1.
    EXPECT_EQ(kit::KitEnd(), 0);
    EXPECT_FALSE(kit::KitStarted());
    EXPECT_EQ(backend->closeCalls, 1);

    // The kit starts again after an end (a new log, a new window).
    ASSERT_EQ(kit::KitInit(), 0);
    EXPECT_EQ(backend->opened.size(), 2u);
}

TEST_F(KitStartTest, OnlyTheGamesScreenModeIsOffered) {
    struct Case {
        int width, height, bits, rate, result;
    };
    // Only 640x480 at 32 bits is accepted. The refresh rate is not checked, since 60 and 75 both
    // pass.
    const Case cases[] = {
        {640, 480, 32, 60, 0}, {640, 480, 32, 75, 0}, {800, 600, 32, 60, -1}, {640, 480, 16, 60, -1}, {0, 0, 0, 0, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kit::SetGraphMode(c.width, c.height, c.bits, c.rate), c.result) << c.width << "x" << c.height;
    }
    EXPECT_EQ(kit::SetMainWindowText(nullptr), -1);
}

TEST_F(KitStartTest, AWindowThatCannotOpenFailsTheStartAndEndStaysSafe) {
    RecordingBackend* backend = Install(std::make_unique<RecordingBackend>());
    backend->failOpen = true;

    // A start that fails leaves the kit unstarted, and ScreenFlip and ProcessMessage then return
    // -1 without presenting anything.
    EXPECT_EQ(kit::KitInit(), -1);
    EXPECT_FALSE(kit::KitStarted());
    EXPECT_EQ(kit::ScreenFlip(), -1);
    EXPECT_EQ(kit::ProcessMessage(), -1);
    EXPECT_EQ(backend->presents, 0);

    EXPECT_EQ(kit::KitEnd(), 0);
    EXPECT_EQ(kit::KitEnd(), 0);
    EXPECT_EQ(backend->closeCalls, 0);  // nothing was open
    // The log is written even though the start failed.
    const std::string log = LogText();
    EXPECT_NE(log.find("The window cannot be opened\r\n"), std::string::npos) << log;
}

TEST_F(KitStartTest, EndBeforeAnyStartDoesNothing) {
    RecordingBackend* backend = Install(std::make_unique<RecordingBackend>());
    EXPECT_EQ(kit::KitEnd(), 0);
    EXPECT_EQ(backend->closeCalls, 0);
    // A kit that never started leaves no Log.txt behind.
    EXPECT_FALSE(std::filesystem::exists(workDir_ / "Log.txt"));
}

TEST_F(KitStartTest, LogIsMadeAnewAndEveryLineIsStampedAndEndsInCrLf) {
    Install(kit::MakeHeadlessBackend());
    {
        std::ofstream old(workDir_ / "Log.txt");
        old << "left over from an earlier run\n";
    }
    ASSERT_EQ(kit::KitInit(), 0);
    for (int i = 0; i < 3; ++i) kit::ScreenFlip();
    kit::KitEnd();

    const std::string log = LogText();
    EXPECT_EQ(log.find("left over"), std::string::npos);
    // Every line: digits, a colon, text without CR or LF, then CR LF.
    ASSERT_TRUE(log.ends_with("\r\n")) << log;
    int lines = 0;
    // Splits the log on CRLF. find_first_not_of on digits equalling a colon position above 0 means
    // one or more digits come before the colon. find always succeeds here because the log ends in
    // CRLF.
    for (size_t start = 0; start < log.size(); ++lines) {
        const size_t end = log.find("\r\n", start);
        const std::string line = log.substr(start, end - start);
        const size_t colon = line.find(':');
        EXPECT_TRUE(colon != std::string::npos && colon > 0 &&
                    line.find_first_not_of("0123456789") == colon && line.find('\n') == std::string::npos &&
                    line.find('\r') == std::string::npos)
            << line;
        start = end + 2;
    }
    // At least two lines are expected, for example one from the start and "Kit end".
    EXPECT_GE(lines, 2);
    EXPECT_NE(log.find("Kit end\r\n"), std::string::npos);
}

// A file system that counts its starts and ends and whose table is told apart by its open call.
int g_fsInits = 0;
int g_fsTerms = 0;
int g_fsInitResult = 0;
int CountingInit() {
    ++g_fsInits;
    return g_fsInitResult;
}
void CountingTerm() { ++g_fsTerms; }
kit::FileHandle NeverOpens(const char*, int, int, int) { return 0; }

class KitFileSystemTest : public KitFixture {
protected:
    // A copy of the plain table with open replaced by NeverOpens lets the test recognise this
    // provider's table once it is installed. The counters are file-level globals, so they are
    // reset for every test.
    void SetUp() override {
        KitFixture::SetUp();
        g_fsInits = g_fsTerms = g_fsInitResult = 0;
        table_ = *kit::GetPlainFileCallTable();
        table_.open = NeverOpens;
        provider_ = {CountingInit, CountingTerm, &table_};
        kit::RegisterDefaultFileSystem(&provider_);
        Install(kit::MakeHeadlessBackend());
    }
    kit::FileCallTable table_{};
    kit::FileSystemProvider provider_{};
};

TEST_F(KitFileSystemTest, StartInstallsTheDefaultSetAndEndEndsItOnce) {
    ASSERT_EQ(kit::KitInit(), 0);
    EXPECT_EQ(g_fsInits, 1);
    EXPECT_EQ(kit::GetFileCallTable()->open, &NeverOpens);
    kit::KitEnd();
    kit::KitEnd();
    EXPECT_EQ(g_fsTerms, 1);
}

// When the file system's init returns -1, KitInit fails and its term is never called, even by a
// later KitEnd.
TEST_F(KitFileSystemTest, AFileSystemThatCannotStartFailsTheStartAndIsNotEnded) {
    g_fsInitResult = -1;
    EXPECT_EQ(kit::KitInit(), -1);
    kit::KitEnd();
    EXPECT_EQ(g_fsInits, 1);
    EXPECT_EQ(g_fsTerms, 0);
}

// Twelve 60-character components put the path past 700 characters. KitEnd must return to the
// folder that was current at KitInit, not the one current at the end.
TEST_F(KitStartTest, EndReturnsToTheFolderOfTheStartHoweverLongItsPath) {
    Install(kit::MakeHeadlessBackend());
    // A folder path far longer than the classic 260-character buffers.
    std::filesystem::path deep = workDir_;
    for (int i = 0; i < 12; ++i) deep /= std::string(60, static_cast<char>('a' + i));
    std::filesystem::create_directories(deep);
    std::filesystem::create_directories(workDir_ / "elsewhere");
    std::filesystem::current_path(deep);
    ASSERT_GT(deep.string().size(), 700u);

    ASSERT_EQ(kit::KitInit(), 0);
    std::filesystem::current_path(workDir_ / "elsewhere");
    kit::KitEnd();
    EXPECT_EQ(std::filesystem::current_path(), deep);
}

// The clock always returns 123456789. Reseeding with the same value must reproduce the four draws
// made after KitInit.
TEST_F(KitStartTest, StartSeedsTheReplayGeneratorFromTheClock) {
    kit::HeadlessOptions options;
    options.clock = [](int64_t) -> uint64_t { return 123456789; };
    Install(kit::MakeHeadlessBackend(options));
    ASSERT_EQ(kit::KitInit(), 0);
    int drawn[4];
    for (int& value : drawn) value = kit::GetRandom(1000000);

    kit::SeedRandom(123456789);
    for (int value : drawn) EXPECT_EQ(kit::GetRandom(1000000), value);
}

// KitReleasePlatform closes the window and marks the kit unstarted. It neither changes the folder
// nor writes "Kit end", and a later KitEnd finds nothing left to close.
TEST_F(KitStartTest, ReleasingThePlatformClosesTheWindowWithoutEndingTheKit) {
    RecordingBackend* backend = Install(std::make_unique<RecordingBackend>());
    ASSERT_EQ(kit::KitInit(), 0);
    std::filesystem::create_directories(workDir_ / "elsewhere");
    std::filesystem::current_path(workDir_ / "elsewhere");

    kit::KitReleasePlatform();
    EXPECT_EQ(backend->closeCalls, 1);
    EXPECT_FALSE(kit::KitStarted());
    EXPECT_EQ(kit::ProcessMessage(), -1);
    EXPECT_EQ(std::filesystem::current_path(), workDir_ / "elsewhere");  // no return to the start folder
    EXPECT_EQ(LogText().find("Kit end"), std::string::npos);
    kit::KitEnd();  // nothing left to end
    EXPECT_EQ(backend->closeCalls, 1);
}

}  // namespace

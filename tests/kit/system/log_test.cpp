#include "kit/system/log.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "kit/backend/null_backend.h"
#include "tests/kit/system/open_descriptors.h"
#include "tests/kit/system/child_process.h"
#include "tests/kit/system/stderr_capture.h"
#include "tests/kit/system/temp_folder.h"

namespace {

// A backend whose clock the test sets.
class ClockBackend final : public kit::NullBackend {
public:
    explicit ClockBackend(uint64_t* now) : now_(now) {}
    uint64_t Milliseconds() override { return *now_; }

private:
    uint64_t* now_;
};

class LogTest : public ::testing::Test {
protected:
    void SetUp() override { previous_ = kit::SetBackend(std::make_unique<ClockBackend>(&now_)); }
    void TearDown() override {
        kit::LogClose();
        kit::SetBackend(std::move(previous_));
    }

    static std::string ReadLog() {
        std::ifstream in("Log.txt", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    uint64_t now_ = 1000;
    TempFolder folder_;
    InFolder inFolder_{folder_.Path()};
    std::unique_ptr<kit::Backend> previous_;
};

TEST_F(LogTest, LinesAreLedByTimeSinceOpenAndIndentAndEndInCrLf) {
    kit::LogOpen();  // opened at 1000
    now_ = 1005;
    kit::AppLogAdd("Caution!! %s\n", "a.png");
    now_ = 1020;
    kit::AppLogAdd("two ");  // a line built from several calls carries one lead
    now_ = 1030;
    kit::AppLogAdd("parts\n\n");  // an empty line is a line of its own
    kit::LogIndent(2);
    now_ = 2000;
    kit::ErrorLogAdd("deep\nstill deep\n");
    kit::LogIndent(-5);  // never below 0
    kit::ErrorLogAdd("flat\n");
    now_ = 999;  // a clock behind the opening counts as the opening
    kit::ErrorLogAdd("early");
    EXPECT_EQ(ReadLog(),
              "5:Caution!! a.png\r\n"
              "20:two parts\r\n"
              "30:\r\n"
              "1000:\t\tdeep\r\n"
              "1000:\t\tstill deep\r\n"
              "1000:flat\r\n"
              "0:early");
}

TEST_F(LogTest, LongMessagesAndPercentSignsInArgumentsArriveWhole) {
    kit::LogOpen();
    std::string longName(5000, 'n');
    longName += "%s%n";  // an argument is never taken as a format
    kit::AppLogAdd("key:%s\n", longName.c_str());
    EXPECT_EQ(ReadLog(), "0:key:" + longName + "\r\n");
}

TEST_F(LogTest, OpeningMakesTheLogAnewAndNothingIsWrittenBeforeOrAfter) {
    EXPECT_EQ(kit::AppLogAdd("before\n"), -1);
    EXPECT_FALSE(std::filesystem::exists("Log.txt"));

    const int held = OpenDescriptors();
    kit::LogOpen();
    EXPECT_EQ(kit::ErrorLogAdd(nullptr), -1);  // no text: nothing to write
    EXPECT_EQ(kit::LogAddOnce(nullptr), -1);
    kit::AppLogAdd("first run\n");
    now_ = 5000;
    kit::LogOpen();  // a new start: truncated, clock counted from here
    now_ = 5007;
    EXPECT_EQ(kit::AppLogAdd("second run\n"), 0);
    kit::LogClose();
    EXPECT_EQ(OpenDescriptors(), held);  // the first run's file was let go at the new start
    EXPECT_EQ(kit::AppLogAdd("after\n"), -1);
    EXPECT_EQ(ReadLog(), "7:second run\r\n");
}

TEST_F(LogTest, AOnceTextIsWrittenOnceARun) {
    EXPECT_EQ(kit::LogAddOnce("damaged\n"), -1);  // nothing is written, nor remembered, before the log opens
    kit::LogOpen();
    EXPECT_EQ(kit::LogAddOnce("damaged\n"), 0);
    EXPECT_EQ(kit::LogAddOnce("damaged\n"), 0);
    kit::LogAddOnce("other\n");
    kit::AppLogAdd("damaged\n");  // a plain line, written every time
    kit::LogAddOnce("damaged\n");
    EXPECT_EQ(ReadLog(), "0:damaged\r\n0:other\r\n0:damaged\r\n");

    kit::LogOpen();  // the next run says it again
    kit::LogAddOnce("damaged\n");
    EXPECT_EQ(ReadLog(), "0:damaged\r\n");
}

// Log.txt is a folder: it cannot be made, standard error says so once and takes the lines, and stays open
// for others when the log is closed.
TEST_F(LogTest, ALogThatCannotBeOpenedGoesToStandardError) {
    std::filesystem::create_directory("Log.txt");
    {
        const int saved = dup(STDERR_FILENO);
        const int file = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(file, 0);
        dup2(file, STDERR_FILENO);
        close(file);
        kit::LogOpen();
        now_ = 1004;
        EXPECT_EQ(kit::AppLogAdd("kept %d\n", 1), 0);
        kit::AppLogAdd("kept 2\n");
        kit::LogClose();
        EXPECT_GT(fprintf(stderr, "still open\n"), 0);
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    std::ifstream in("stderr.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text,
              "Log.txt cannot be opened (Is a directory): the log goes to standard error\n"
              "4:kept 1\r\n"
              "4:kept 2\r\n"
              "still open\n");
}

// What stands at Log.txt when the log opens: our own file is made or truncated and takes the log; anything
// else is left as it was (and what it leads to as well), never waited on, and the log goes to standard
// error after one line that says why. Each case runs in a child, so that a start that blocks fails the
// test instead of hanging it.
TEST_F(LogTest, OnlyOurOwnRegularFileIsWrittenAnythingElseAtTheNameIsLeftAlone) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::function<void()> make;  // puts it at Log.txt, beside other.txt
        const char* reason;          // why the log goes to standard error; null: it goes to Log.txt
        std::function<void()> checkLeftAlone;
    };
    const auto otherKept = [] {
        std::ifstream in("other.txt", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "precious\n");
    };
    int reader = -1;  // the read end of the FIFO that has one
    const std::vector<Case> cases = {
        {"nothing", [] {}, nullptr,
         [] {
             const mode_t mask = umask(0);
             umask(mask);
             EXPECT_EQ(fs::status("Log.txt").permissions(), static_cast<fs::perms>(0666 & ~mask));
         }},
        {"the log of an earlier run", [] { std::ofstream("Log.txt") << "an earlier run, longer than this one\n"; },
         nullptr, [] {}},
        {"a link to another file", [] { fs::create_symlink("other.txt", "Log.txt"); }, "a link, never followed",
         [&] {
             otherKept();
             EXPECT_EQ(fs::read_symlink("Log.txt"), "other.txt");
         }},
        {"a link to nothing", [] { fs::create_symlink("made.txt", "Log.txt"); }, "a link, never followed",
         [] { EXPECT_FALSE(fs::exists("made.txt")); }},
        {"another name of a file", [] { fs::create_hard_link("other.txt", "Log.txt"); }, "a file with other names",
         otherKept},
        {"a FIFO with no reader", [] { ASSERT_EQ(mkfifo("Log.txt", 0600), 0); }, "not a regular file",
         [] { EXPECT_TRUE(fs::is_fifo("Log.txt")); }},
        {"a FIFO with a reader",
         [&] {
             ASSERT_EQ(mkfifo("Log.txt", 0600), 0);
             reader = open("Log.txt", O_RDONLY | O_NONBLOCK);
             ASSERT_GE(reader, 0);
         },
         "not a regular file",
         [&] {
             char byte;
             EXPECT_LE(read(reader, &byte, 1), 0) << "the log went into the FIFO";
             close(reader);
         }},
        {"a device", [] { (void)mknod("Log.txt", S_IFCHR | 0600, makedev(1, 3)); }, "not a regular file",
         [] { EXPECT_TRUE(fs::is_character_file("Log.txt")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder_.Write(std::string(c.what) + "/other.txt", "precious\n");
        InFolder inside(folder_ / c.what);
        c.make();
        if (std::string(c.what) == "a device" && !fs::is_character_file("Log.txt")) continue;  // needs root
        StderrCapture standardError;
        const ChildResult run = RunInChild(
            [] {
                const int held = OpenDescriptors();
                kit::LogOpen();
                const bool written = kit::AppLogAdd("line\n") == 0;
                kit::LogClose();
                return written && OpenDescriptors() == held;  // nor is a file refused kept open
            },
            false, 5);
        EXPECT_EQ(run, ChildResult::kTrue);
        const std::string said = standardError.Text();
        if (c.reason) {
            EXPECT_EQ(said, std::string("Log.txt cannot be opened (") + c.reason +
                                "): the log goes to standard error\n0:line\r\n");
        } else {
            EXPECT_EQ(said, "");
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("Log.txt")));
            EXPECT_EQ(ReadLog(), "0:line\r\n");
        }
        c.checkLeftAlone();
    }
}

// A line that cannot be written (the file may grow no further, as on a full disk): standard error says so
// once and takes that line and every line after it. Run in a child that may write only a few bytes to any
// file; standard error is a pipe, which the limit leaves alone.
TEST_F(LogTest, ALineThatCannotBeWrittenGoesToStandardErrorWithTheRest) {
    StderrCapture standardError;
    const ChildResult run = RunInChild(
        [] {
            const rlimit small{12, 12};
            if (setrlimit(RLIMIT_FSIZE, &small) != 0 || signal(SIGXFSZ, SIG_IGN) == SIG_ERR) return false;
            kit::LogOpen();
            const bool written = kit::AppLogAdd("first\n") == 0 && kit::AppLogAdd("second line\n") == 0 &&
                                 kit::AppLogAdd("third\n") == 0;
            kit::LogClose();
            return written;
        },
        false, 5);
    EXPECT_EQ(run, ChildResult::kTrue);
    EXPECT_EQ(standardError.Text(),
              "Log.txt cannot be written (File too large): the rest of the log goes to standard error\n"
              "0:second line\r\n"
              "0:third\r\n");
    EXPECT_EQ(ReadLog().rfind("0:first\r\n", 0), 0u) << ReadLog();
}

// Where standard error cannot take the lines either, nothing is said and the callers learn it.
TEST_F(LogTest, ALogWithNowhereToGoSaysSo) {
    std::filesystem::create_directory("Log.txt");
    const ChildResult run = RunInChild(
        [] {
            const int full = open("/dev/full", O_WRONLY);
            if (full < 0 || dup2(full, STDERR_FILENO) < 0) return false;
            kit::LogOpen();
            return kit::AppLogAdd("lost\n") == -1 && kit::ErrorLogAdd("lost too\n") == -1;
        },
        false, 5);
    EXPECT_EQ(run, ChildResult::kTrue);
}

}  // namespace

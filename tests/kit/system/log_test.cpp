#include "kit/system/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "kit/backend/null_backend.h"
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
    kit::ErrorLogAdd("flat");
    EXPECT_EQ(ReadLog(),
              "5:Caution!! a.png\r\n"
              "20:two parts\r\n"
              "30:\r\n"
              "1000:\t\tdeep\r\n"
              "1000:\t\tstill deep\r\n"
              "1000:flat");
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

    kit::LogOpen();
    kit::AppLogAdd("first run\n");
    now_ = 5000;
    kit::LogOpen();  // a new start: truncated, clock counted from here
    now_ = 5007;
    EXPECT_EQ(kit::AppLogAdd("second run\n"), 0);
    kit::LogClose();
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

TEST_F(LogTest, ALogThatCannotBeWrittenStopsQuietly) {
    // Log.txt leads to a full device: the first write fails and the log stops.
    std::filesystem::create_symlink("/dev/full", "Log.txt");
    kit::LogOpen();
    EXPECT_EQ(kit::AppLogAdd("lost\n"), -1);
    EXPECT_EQ(kit::AppLogAdd("lost too\n"), -1);
}

}  // namespace

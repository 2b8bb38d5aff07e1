#include "kit/system/log.h"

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

TEST_F(LogTest, ALogThatCannotBeWrittenStopsQuietly) {
    // Log.txt is a folder: it cannot be made.
    std::filesystem::create_directory("Log.txt");
    kit::LogOpen();
    EXPECT_EQ(kit::AppLogAdd("lost\n"), -1);
    std::filesystem::remove("Log.txt");

    // Log.txt leads to a full device: the first write fails and the log stops.
    std::filesystem::create_symlink("/dev/full", "Log.txt");
    kit::LogOpen();
    EXPECT_EQ(kit::AppLogAdd("lost\n"), -1);
    EXPECT_EQ(kit::AppLogAdd("lost too\n"), -1);
}

}  // namespace

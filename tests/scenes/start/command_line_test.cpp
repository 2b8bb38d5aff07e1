/*
 * Checks ParseCommandLine through a helper that puts a program name in front of the arguments and
 * gathers the result, the options and the error message in one value. The tests cover the defaults
 * with no arguments and the accepted mixes of the window, answer, frame, seed and dump options.
 * They also cover how a FrameList writes out the frames left after a given one, that help
 * overrides every other argument while the usage text names each option, and that every bad
 * command line fails with a non-empty message.
 */
#include "scenes/start/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "kit/backend/backend.h"

namespace {

struct Parsed {
    bool ok;
    CommandLine options;
    std::string error;
};

// The parser is handed an argv-style list whose first entry is the program name, so one is put in
// front; args is taken by value, so the caller's list is left as it was.
Parsed Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "vorla");
    // Value-initialised, so ok, error and the options start from their defaults before the parser
    // fills them in.
    Parsed parsed{};
    parsed.ok = ParseCommandLine(static_cast<int>(args.size()), args.data(), &parsed.options, &parsed.error);
    return parsed;
}

TEST(CommandLineTest, GoodCommandLines) {
    // With no arguments nothing is switched on: not headless, answer and frames both -1, no seed
    // and an empty dump folder.
    const Parsed none = Parse({});
    ASSERT_TRUE(none.ok);
    EXPECT_FALSE(none.options.headless);
    EXPECT_EQ(none.options.answer, -1);
    EXPECT_EQ(none.options.frames, -1);
    EXPECT_FALSE(none.options.seed.has_value());
    EXPECT_TRUE(none.options.dumpFolder.empty());

    struct Case {
        std::vector<const char*> args;
        bool headless;
        int answer;
        int64_t frames;
        std::optional<uint32_t> seed;
    };
    // Each row gives the expected headless flag, answer, frame limit and seed. --windowed brings
    // the answer no and --fullscreen yes, even beside --headless. A frame count may reach
    // INT64_MAX, and a seed takes the whole 32-bit range with leading zeros read as decimal (00017
    // is 17).
    const Case cases[] = {
        {{"--windowed"}, false, kit::kAnswerNo, -1, {}},
        {{"--fullscreen", "--frames", "60"}, false, kit::kAnswerYes, 60, {}},
        {{"--headless", "--frames", "120"}, true, -1, 120, {}},
        {{"--headless", "--answer", "cancel"}, true, kit::kAnswerCancel, -1, {}},
        {{"--answer", "yes", "--headless"}, true, kit::kAnswerYes, -1, {}},
        {{"--headless", "--answer", "no"}, true, kit::kAnswerNo, -1, {}},
        {{"--headless", "--windowed", "--frames", "9223372036854775807"}, true, kit::kAnswerNo, INT64_MAX, {}},
        {{"--headless", "--seed", "0"}, true, -1, -1, 0u},
        {{"--seed", "4294967295", "--headless", "--frames", "5"}, true, -1, 5, 4294967295u},
        {{"--headless", "--seed", "00017"}, true, -1, -1, 17u},
    };
    for (const Case& c : cases) {
        const Parsed parsed = Parse(c.args);
        ASSERT_TRUE(parsed.ok) << c.args[0] << ": " << parsed.error;
        EXPECT_EQ(parsed.options.headless, c.headless) << c.args[0];
        EXPECT_EQ(parsed.options.answer, c.answer) << c.args[0];
        EXPECT_EQ(parsed.options.frames, c.frames) << c.args[0];
        EXPECT_EQ(parsed.options.seed, c.seed) << c.args[0];
    }

    // Ranges in --dump-at include both ends: 900-910 holds 900 and 910 but not 899 or 911, and
    // frames between the listed entries are not contained.
    const Parsed full = Parse({"--headless", "--input", "play.txt", "--dump-frames", "out", "--dump-at", "1,60,900-910"});
    ASSERT_TRUE(full.ok) << full.error;
    EXPECT_EQ(full.options.inputPath, "play.txt");
    EXPECT_EQ(full.options.dumpFolder, "out");
    for (int64_t frame : {1, 60, 900, 905, 910}) EXPECT_TRUE(full.options.dumpAt.Contains(frame)) << frame;
    for (int64_t frame : {0, 2, 59, 61, 899, 911}) EXPECT_FALSE(full.options.dumpAt.Contains(frame)) << frame;
}

TEST(CommandLineTest, TheChosenFramesAfterAFrameAreWrittenAsTheListReadsThem) {
    FrameList list;
    ASSERT_TRUE(FrameList::Parse("12,3-8,20-20,9-10", &list));
    struct Case {
        int64_t frame;
        const char* after;
    };
    // After(frame) keeps the list's order, drops entries that end at or before the frame, starts a
    // range that spans it one past the frame, and writes a one-frame range as a single number:
    // after 5, 3-8 becomes 6-8; after 7 it becomes 8; after 12 only 20 is left.
    for (const Case c : {Case{0, "12,3-8,20,9-10"}, Case{5, "12,6-8,20,9-10"}, Case{7, "12,8,20,9-10"},
                         Case{9, "12,20,10"}, Case{12, "20"}, Case{20, ""}, Case{INT64_MAX, ""}}) {
        EXPECT_EQ(list.After(c.frame), c.after) << c.frame;
    }
}

TEST(CommandLineTest, HelpWinsOverEverythingElse) {
    // --help or -h makes the parse succeed with help set, even when a bad option such as --bogus
    // follows it.
    for (const char* help : {"--help", "-h"}) {
        const Parsed parsed = Parse({"--frames", "3", help, "--bogus"});
        ASSERT_TRUE(parsed.ok);
        EXPECT_TRUE(parsed.options.help);
    }
    const std::string usage = UsageText();
    for (const char* option : {"--windowed", "--fullscreen", "--headless", "--frames", "--answer", "--input",
                               "--seed", "--dump-frames", "--dump-at", "--help"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

TEST(CommandLineTest, BadCommandLinesAreRefusedWithAMessage) {
    // Each of these must fail with a message: unknown or stray arguments, missing, empty,
    // non-decimal, out-of-range or repeated values, two window modes, --answer beside a window
    // mode, --answer, --input and --seed without --headless, and --dump-frames and --dump-at given
    // without each other or with a malformed frame list.
    const std::vector<std::vector<const char*>> cases = {
        {"--bogus"},
        {"stray"},
        {"-x"},
        {"--frames"},
        {"--frames", "0"},
        {"--frames", "-5"},
        {"--frames", "12x"},
        {"--frames", ""},
        {"--frames", "99999999999999999999"},
        {"--headless", "--answer", "maybe"},
        {"--headless", "--answer", "YES"},
        {"--answer", "no"},                      // only for the headless box
        {"--input", "play.txt"},                 // only for the headless backend
        {"--seed", "7"},                         // likewise
        {"--headless", "--seed"},
        {"--headless", "--seed", ""},
        {"--headless", "--seed", "-1"},
        {"--headless", "--seed", "+1"},
        {"--headless", "--seed", "4294967296"},
        {"--headless", "--seed", "0x10"},
        {"--headless", "--seed", "1", "--seed", "2"},
        {"--windowed", "--fullscreen"},
        {"--headless", "--windowed", "--answer", "no"},
        {"--windowed", "--windowed"},
        {"--frames", "3", "--frames", "4"},
        {"--dump-frames", "out"},
        {"--dump-at", "1"},
        {"--dump-frames", "", "--dump-at", "1"},
        {"--dump-frames", "out", "--dump-at", "0"},
        {"--dump-frames", "out", "--dump-at", "5-3"},
        {"--dump-frames", "out", "--dump-at", "1,,2"},
        {"--dump-frames", "out", "--dump-at", "1,"},
        {"--dump-frames", "out", "--dump-at", "-3"},
        {"--dump-frames", "out", "--dump-at", "1-2-3"},
        {"--dump-frames", "out", "--dump-at", ""},
    };
    for (const auto& args : cases) {
        const Parsed parsed = Parse(args);
        std::string line;
        for (const char* arg : args) line += std::string(arg) + " ";
        EXPECT_FALSE(parsed.ok) << line;
        EXPECT_FALSE(parsed.error.empty()) << line;
    }
}

}  // namespace

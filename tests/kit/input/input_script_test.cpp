/*
 * Tests InputScript, a text format in which each line gives a frame number and a command (hold,
 * release, stick or close). Parse turns text into a script, and StateAt answers the DeviceState
 * for any frame. CloseFrame gives the frame the window should close at, or -1 when there is no
 * close line. Load reads a script from a file and refuses anything but a regular file of at most
 * kMaxBytes. The headless backend's devices callback and closeAfterFrames let one script drive the
 * kit's frame-by-frame input.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "kit/backend/headless/headless_backend.h"
#include "kit/input/input.h"
#include "kit/input/input_script.h"
#include "tests/kit/system/child_process.h"
#include "tests/kit/system/temp_folder.h"

namespace kit {
namespace {

// A failed parse records the parser's error text as a test failure, but the script object is
// returned anyway so the calling test can go on.
InputScript MustParse(const std::string& text) {
    InputScript script;
    std::string error;
    EXPECT_TRUE(InputScript::Parse(text, &script, &error)) << error;
    return script;
}

// Gives StateAt's out-parameter form a value form, with a fresh DeviceState for every query.
DeviceState At(const InputScript& script, int64_t frame) {
    DeviceState state;
    script.StateAt(frame, state);
    return state;
}

TEST(InputScript, HoldsKeysFromTheirFrameUntilReleased) {
    // The text mixes a comment line, a blank line, a trailing comment, a CRLF ending, hex codes
    // written 0x and 0X, and names in any letter case. At frame 12 the commands "release all",
    // "hold ESC" and "release esc" run in that order, so nothing is held at that frame.
    const InputScript script = MustParse(
        "# a short play\n"
        "\n"
        "5 hold z Right   # fire while moving\r\n"
        "5 hold 0x2d\n"
        "8 release RIGHT\n"
        "10 hold KP8 space\n"
        "10 release 0X2D\n"
        "12 release all\n"
        "12 hold ESC\n"
        "12 release esc\n");
    // For example, frame 8 loses 0xCD because "release RIGHT" matches the "Right" held at frame 5,
    // which leaves 0x2C and 0x2D. Frame 10 releases 0X2D and adds 0x48 and 0x39 while 0x2C stays
    // held.
    const struct {
        int64_t frame;
        std::vector<int> held;
    } cases[] = {
        {0, {}},           {4, {}},           {5, {0x2C, 0xCD, 0x2D}}, {7, {0x2C, 0xCD, 0x2D}},
        {8, {0x2C, 0x2D}}, {10, {0x2C, 0x48, 0x39}}, {11, {0x2C, 0x48, 0x39}}, {12, {}},
        {1000000, {}},
    };
    for (const auto& c : cases) {
        const DeviceState state = At(script, c.frame);
        int count = 0;
        // Counting across all 256 codes catches keys held by mistake as well as keys that are
        // missing.
        for (int code = 0; code < 256; ++code) count += state.keys[code] != 0;
        EXPECT_EQ(count, static_cast<int>(c.held.size())) << "frame " << c.frame;
        for (int code : c.held) EXPECT_TRUE(state.keys[code]) << "frame " << c.frame << " key " << std::hex << code;
        // A script that only uses keys never connects the pad.
        EXPECT_FALSE(state.pad.connected);
    }
    EXPECT_EQ(script.CloseFrame(), -1);
}

TEST(InputScript, PadControlsConnectThePadInEveryFrame) {
    const InputScript script = MustParse(
        "3 hold BUTTON1 button24 DPAD_LEFT\n"
        "4 stick -20000 32767\n"
        "6 release button1 dpad_left\n"
        "9 close\n");
    // One pad command anywhere in the script connects the pad from frame 0 onward, before the
    // first pad line, with no buttons pressed yet.
    EXPECT_TRUE(At(script, 0).pad.connected);
    EXPECT_EQ(At(script, 0).pad.buttons, 0u);
    const DeviceState four = At(script, 4);
    // Button n maps to bit n-1: BUTTON1 is bit 0 and button24 is bit 23. Names are matched in
    // either letter case.
    EXPECT_EQ(four.pad.buttons, 1u | (1u << 23));
    EXPECT_TRUE(four.pad.dpadLeft);
    EXPECT_EQ(four.pad.stickX, -20000);
    EXPECT_EQ(four.pad.stickY, 32767);
    const DeviceState six = At(script, 6);
    EXPECT_EQ(six.pad.buttons, 1u << 23);
    EXPECT_FALSE(six.pad.dpadLeft);
    // The stick keeps its frame-4 values after the button release at frame 6, because only a later
    // stick line changes it.
    EXPECT_EQ(six.pad.stickX, -20000);
    EXPECT_EQ(script.CloseFrame(), 9);
}

TEST(InputScript, ErrorsNameTheLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"x hold Z\n", "line 1: "},
        {"-1 hold Z\n", "line 1: "},
        {"5 hold Z\n4 release Z\n", "line 2: frame 4 comes after frame 5"},
        {"5 close\n4 hold Z\n", "line 2: "},
        {"1\n", "line 1: "},
        {"1 jump\n", "line 1: unknown command 'jump'"},
        {"1 hold\n", "line 1: "},
        {"1 hold Z FOO\n", "line 1: unknown key or pad control 'FOO'"},
        {"1 hold BUTTON25\n", "line 1: "},
        {"1 hold BUTTON0\n", "line 1: "},
        {"1 hold 0x100\n", "line 1: "},
        {"1 hold 0x00\n", "line 1: "},
        {"1 release all Z\n", "line 1: "},
        {"1 stick 40000 0\n", "line 1: "},
        {"1 stick 1\n", "line 1: "},
        {"# fine\n1 close\n2 close\n", "line 3: the window closes only once"},
        {"1 close now\n", "line 1: "},
    };
    for (const auto& c : cases) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, &script, &error)) << c.text;
        // rfind(prefix, 0) returns 0 only when the error text starts with the expected prefix.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave: " << error;
    }
}

// 54000 frames need 54000 script lines: each loop step writes a hold line and a release line.
TEST(InputScript, ALongPlayReadsWholeAndAnswersEveryFrame) {
    // Z pressed and let go on alternate frames for a quarter of an hour of play.
    constexpr int kFrames = 60 * 60 * 15;
    std::string text;
    for (int frame = 0; frame < kFrames; frame += 2) {
        text += std::to_string(frame) + " hold Z\n" + std::to_string(frame + 1) + " release Z\n";
    }
    const InputScript script = MustParse(text);
    for (int frame = 0; frame < kFrames; ++frame) {
        // ASSERT stops at the first wrong frame, so one fault does not flood the output with 54000
        // failures.
        ASSERT_EQ(At(script, frame).keys[0x2C] != 0, frame % 2 == 0) << frame;
    }
}

// Loading the same path again after it is removed must fail, with an error that names the path.
TEST(InputScript, LoadsAFileAndDrivesTheHeadlessDevices) {
    const auto path = std::filesystem::temp_directory_path() / "vorla_input_script_test.txt";
    {
        std::ofstream(path) << "2 hold X\n3 release X\n3 hold DOWN\n5 close\n";
    }
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::Load(path.string(), &script, &error)) << error;
    std::filesystem::remove(path);
    EXPECT_FALSE(InputScript::Load(path.string(), &script, &error));
    EXPECT_NE(error.find(path.string()), std::string::npos);

    HeadlessOptions options;
    // The headless backend asks the script for the device state of each frame, and
    // closeAfterFrames ends the loop after frame 4.
    options.devices = [&script](int64_t frame, DeviceState& out) { script.StateAt(frame, out); };
    options.closeAfterFrames = script.CloseFrame();
    SetBackend(MakeHeadlessBackend(options));
    GetBackend().OpenWindow(WindowSettings{});
    InitInputDevices();
    std::vector<uint32_t> masks;
    while (!GetBackend().WindowClosed()) {
        const uint32_t first = GetPadInputMask(KIT_INPUT_KEY_PAD1);
        // Two reads within one frame must agree, because input is sampled once per frame.
        EXPECT_EQ(GetPadInputMask(KIT_INPUT_KEY_PAD1), first) << "one state within a frame";
        masks.push_back(first);
        GetBackend().Present(nullptr);
    }
    // Frames 0 and 1 hold nothing. Frame 2 holds X, which gives PAD_INPUT_2. At frame 3 X is
    // released and DOWN held, and DOWN is still held at frame 4. The close at 5 gives exactly five
    // masks.
    EXPECT_EQ(masks, (std::vector<uint32_t>{0, 0, PAD_INPUT_2, PAD_INPUT_DOWN, PAD_INPUT_DOWN}));
    // Input is ended and the backend cleared so later tests do not inherit the headless backend.
    TermInputDevices();
    SetBackend(nullptr);
}

// Only a regular file of at most 16 MiB is a script, and no more of it is read than one byte past that:
// a folder would be taken for an empty script, a device read until memory runs out, a pipe waited on for
// ever. Each load runs in a child process, so that one that blocks fails the test.
TEST(InputScript, OnlyARegularFileOfAtMost16MiBLoads) {
    TempFolder folder;
    // Pads the 8-byte "5 close\n" with spaces to exactly size bytes. fits.txt is exactly kMaxBytes
    // long and over.txt one byte longer.
    auto scriptOfSize = [](size_t size) { return std::string("5 close\n").append(size - 8, ' '); };
    folder.Write("fits.txt", scriptOfSize(InputScript::kMaxBytes));
    folder.Write("over.txt", scriptOfSize(InputScript::kMaxBytes + 1));
    folder.MakeFolder("folder");
    // A named pipe with no writer would block a reader on open, which is why each case runs in a
    // child process.
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0644), 0);

    struct Case {
        std::string path;
        const char* error;  // null: the script loads
    };
    const Case cases[] = {
        {folder / "fits.txt", nullptr},
        {folder / "over.txt", "is larger than 16 MiB"},
        {folder / "folder", "as a regular file"},
        {folder / "pipe", "as a regular file"},
        {"/dev/zero", "as a regular file"},
    };
    for (const Case& c : cases) {
        const ChildResult loaded = RunInChild(
            [&c] {
                InputScript script;
                std::string error;
                // A load counts as passing only when the case expects success and the close frame
                // parsed as 5. A failure counts only when it was expected and the error names both
                // the path and the reason.
                if (InputScript::Load(c.path, &script, &error)) return !c.error && script.CloseFrame() == 5;
                return c.error && error.find(c.path) != std::string::npos && error.find(c.error) != std::string::npos;
            },
            false);
        EXPECT_EQ(loaded, ChildResult::kTrue) << c.path;
    }
}

}  // namespace
}  // namespace kit

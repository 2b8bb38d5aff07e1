/*
 * Tests how input reads start, wait and stop against a fake backend whose keys, pad, focus and
 * closing each test sets. The first read after TermInputDevices starts the devices and gives 0;
 * later reads map held keys to pad bits. CheckAnyInput gives the lowest held key code, -1 for pad
 * input or a closed window, and 0 otherwise. Each test ends with TermInputDevices.
 */
#include <gtest/gtest.h>

#include "kit/input/input.h"
#include "tests/kit/input/fake_devices.h"

namespace kit {
namespace {

TEST(InputDevices, TheFirstReadStartsTheDevicesAndGivesNothing) {
    test::FakeDevicesScope fake;
    TermInputDevices();
    fake->devices.keys[0x2C] = 1;
    EXPECT_EQ(GetPadInputMask(KIT_INPUT_KEY_PAD1), 0u);
    // The second read sees key 0x2C as PAD_INPUT_1.
    EXPECT_EQ(GetPadInputMask(KIT_INPUT_KEY_PAD1), PAD_INPUT_1);

    // A closing window does not start them.
    TermInputDevices();
    fake->closed = true;
    EXPECT_EQ(GetPadInputMask(KIT_INPUT_KEY_PAD1), 0u);
    EXPECT_EQ(GetPadInputMask(KIT_INPUT_KEY_PAD1), 0u);
    TermInputDevices();
}

TEST(InputDevices, ReadsWaitWhileTheWindowIsInactive) {
    test::FakeDevicesScope fake;
    InitInputDevices();
    fake->devices.keys[0x2D] = 1;
    fake->inactivePumps = 3;
    EXPECT_EQ(GetPadInputMask(KIT_INPUT_KEY_PAD1), PAD_INPUT_2);
    // At three pumps, pumps reaches inactivePumps and WindowActive turns true.
    EXPECT_EQ(fake->pumps, 3);

    // Closing the window ends the wait.
    fake->pumps = 0;
    fake->inactivePumps = 1000000;
    fake->closed = true;
    EXPECT_EQ(GetPadInputMask(KIT_INPUT_KEY_PAD1), PAD_INPUT_2);
    // With the window closed the read pumps nothing yet still gives the held key.
    EXPECT_EQ(fake->pumps, 0);
    TermInputDevices();
}

TEST(InputDevices, CheckAnyInputGivesTheLowestKeyOrTellsOfThePad) {
    test::FakeDevicesScope fake;
    InitInputDevices();
    EXPECT_EQ(CheckAnyInput(7), 0);
    fake->devices.keys[0xC8] = 1;
    fake->devices.keys[0x2C] = 1;
    // Key 0xC8 is also held, but the lower code wins.
    EXPECT_EQ(CheckAnyInput(7), 0x2C);
    EXPECT_EQ(CheckAnyInput(2), 0) << "keyboard not asked";

    fake->devices = DeviceState{};
    for (int code : {0x3A, 0x70, 0x94}) fake->devices.keys[code] = 1;  // Caps Lock, Kana, Kanji
    // Those three keys alone count as no input.
    EXPECT_EQ(CheckAnyInput(7), 0);
    fake->devices.keys[0x44] = 1;
    EXPECT_EQ(CheckAnyInput(7), 0x44);

    fake->devices = DeviceState{};
    fake->devices.pad = PadState{true, 0, 0, false, false, false, false, 1};
    EXPECT_EQ(CheckAnyInput(7), -1);
    EXPECT_EQ(CheckAnyInput(1), 0) << "pads not asked";
    fake->devices.pad.buttons = 0;
    fake->devices.pad.stickX = 100;  // inside the dead zone
    EXPECT_EQ(CheckAnyInput(7), 0);

    fake->closed = true;
    // A closed window gives -1 though nothing is held.
    EXPECT_EQ(CheckAnyInput(7), -1);
    TermInputDevices();
}

}  // namespace
}  // namespace kit

/*
 * Checks GetPadInputMask, which folds keyboard keys and the first pad into a mask of PAD_INPUT
 * bits. It reads from fake devices that FakeDevicesScope installs. Each test writes fake_->devices
 * and reads the mask at once. KIT_INPUT_KEY and KIT_INPUT_PAD1 choose the sources, and the low
 * bits choose the pad number. HoldForMask goes the other way, turning a mask into device state.
 */
#include <gtest/gtest.h>

#include "kit/input/input.h"
#include "tests/kit/input/fake_devices.h"

namespace kit {
namespace {

// fake_ is built before SetUp starts the input devices and destroyed after TearDown ends them, so
// the fakes outlive the devices.
class PadMaskTest : public testing::Test {
protected:
    void SetUp() override { InitInputDevices(); }
    void TearDown() override { TermInputDevices(); }
    test::FakeDevicesScope fake_;
};

// Each direction has two codes. Each button bit from 0x10 to 0x2000 has one code.
TEST_F(PadMaskTest, EveryKeyOfTheTableGivesExactlyItsBit) {
    const struct {
        int code;
        uint32_t mask;
    } keys[] = {
        {0x50, PAD_INPUT_DOWN},  {0xD0, PAD_INPUT_DOWN},  {0x4B, PAD_INPUT_LEFT}, {0xCB, PAD_INPUT_LEFT},
        {0x4D, PAD_INPUT_RIGHT}, {0xCD, PAD_INPUT_RIGHT}, {0x48, PAD_INPUT_UP},   {0xC8, PAD_INPUT_UP},
        {0x2C, 0x10},            {0x2D, 0x20},            {0x2E, 0x40},           {0x1E, 0x80},
        {0x1F, 0x100},           {0x20, 0x200},           {0x10, 0x400},          {0x11, 0x800},
        {0x01, 0x1000},          {0x39, 0x2000},
    };
    uint32_t all = 0;
    for (const auto& key : keys) {
        fake_->devices = DeviceState{};
        fake_->devices.keys[key.code] = 1;
        EXPECT_EQ(GetPadInputMask(KIT_INPUT_KEY_PAD1), key.mask) << std::hex << key.code;
        // KIT_INPUT_KEY without a pad number still reads pad 1's key row.
        EXPECT_EQ(GetPadInputMask(KIT_INPUT_KEY), key.mask) << "the keyboard alone reads pad 1's row";
        EXPECT_EQ(GetPadInputMask(KIT_INPUT_PAD1), 0u) << "the pad alone ignores the keyboard";
        all |= key.mask;
    }
    // Every other key gives nothing.
    for (int code = 0; code < 256; ++code) {
        bool inTable = false;
        for (const auto& key : keys) inTable |= key.code == code;
        if (inTable) continue;
        fake_->devices = DeviceState{};
        fake_->devices.keys[code] = 1;
        EXPECT_EQ(GetPadInputMask(KIT_INPUT_KEY_PAD1), 0u) << std::hex << code;
    }
    // Arrow and keypad key of one direction together, and everything at once.
    fake_->devices = DeviceState{};
    // The two keys of one direction give a single bit.
    fake_->devices.keys[0x50] = fake_->devices.keys[0xD0] = 1;
    EXPECT_EQ(GetPadInputMask(KIT_INPUT_KEY_PAD1), PAD_INPUT_DOWN);
    for (const auto& key : keys) fake_->devices.keys[key.code] = 1;
    EXPECT_EQ(GetPadInputMask(KIT_INPUT_KEY_PAD1), all);
    // The union of the whole table fills exactly the low fourteen bits.
    EXPECT_EQ(all, 0x3FFFu);
}

TEST_F(PadMaskTest, EveryPadButtonAndDirectionGivesItsBit) {
    fake_->devices.pad.connected = true;
    // Button n gives 0x10 << (n-1): button 1 gives 0x10 and button 24 gives 0x8000000.
    for (int button = 1; button <= 24; ++button) {
        fake_->devices.pad.buttons = 1u << (button - 1);
        EXPECT_EQ(GetPadInputMask(KIT_INPUT_KEY_PAD1), 0x10u << (button - 1)) << button;
    }
    fake_->devices.pad.buttons = 0xFFFFFFFFu;  // buttons beyond 24 are not read
    // 0x0FFFFFF0 is bits 4 to 27, the 24 button bits. Bits 24 to 31 of pad.buttons are dropped.
    EXPECT_EQ(GetPadInputMask(KIT_INPUT_PAD1), 0x0FFFFFF0u);

    // PadState is filled in field order: connected, stickX, stickY, up, down, left, right,
    // buttons. An exact kStickDeadZone gives nothing and one more gives a direction, so the
    // dead-zone test is strict. Negative Y counts as up. A pad that is not connected gives 0
    // whatever its fields hold.
    const struct {
        const char* what;
        PadState pad;
        uint32_t mask;
    } directions[] = {
        {"D-pad down", {true, 0, 0, false, true, false, false, 0}, PAD_INPUT_DOWN},
        {"D-pad left", {true, 0, 0, false, false, true, false, 0}, PAD_INPUT_LEFT},
        {"D-pad right", {true, 0, 0, false, false, false, true, 0}, PAD_INPUT_RIGHT},
        {"D-pad up", {true, 0, 0, true, false, false, false, 0}, PAD_INPUT_UP},
        {"stick down", {true, 0, 32767}, PAD_INPUT_DOWN},
        {"stick left", {true, -32768, 0}, PAD_INPUT_LEFT},
        {"stick right", {true, 20000, 0}, PAD_INPUT_RIGHT},
        {"stick up", {true, 0, -20000}, PAD_INPUT_UP},
        {"stick up-left", {true, -20000, -20000}, PAD_INPUT_UP | PAD_INPUT_LEFT},
        {"stick inside the dead zone", {true, kStickDeadZone, -kStickDeadZone}, 0},
        {"stick just beyond it", {true, kStickDeadZone + 1, -kStickDeadZone - 1}, PAD_INPUT_RIGHT | PAD_INPUT_UP},
        {"pad not connected", {false, 20000, 0, true, false, false, false, 1}, 0},
    };
    for (const auto& d : directions) {
        fake_->devices.pad = d.pad;
        EXPECT_EQ(GetPadInputMask(KIT_INPUT_KEY_PAD1), d.mask) << d.what;
    }
}

TEST_F(PadMaskTest, PadNumberChoosesPadAndKeyRow) {
    fake_->devices.pad = PadState{true, 20000, 0};
    fake_->devices.keys[0x2C] = 1;
    EXPECT_EQ(GetPadInputMask(KIT_INPUT_KEY_PAD1), PAD_INPUT_RIGHT | PAD_INPUT_1);
    // Pad numbers are read from the low bits. Pad 2 is absent here, and an out-of-range number
    // such as 0xFFF gives 0 rather than an error.
    EXPECT_EQ(GetPadInputMask(KIT_INPUT_KEY | 2), 0u) << "pad 2 is absent and its key row empty";
    EXPECT_EQ(GetPadInputMask(0x2), 0u);
    EXPECT_EQ(GetPadInputMask(KIT_INPUT_KEY | 0xFFF), 0u) << "no row beyond pad 16";
}

// Each keyboard bit holds only the first table key for that bit, so DOWN sets 0x50 and not 0xD0.
// Bit 0x10 << 20 is button 21, so pad.buttons becomes 1 << 20 and the pad is connected. Feeding
// the result back gives the same mask.
TEST_F(PadMaskTest, HoldForMaskHoldsTheFirstKeyOfEachBit) {
    DeviceState devices;
    HoldForMask(PAD_INPUT_DOWN | PAD_INPUT_1 | (0x10u << 20), devices);
    EXPECT_TRUE(devices.keys[0x50]);
    EXPECT_FALSE(devices.keys[0xD0]);
    EXPECT_TRUE(devices.keys[0x2C]);
    EXPECT_TRUE(devices.pad.connected);
    EXPECT_EQ(devices.pad.buttons, 1u << 20);
    fake_->devices = devices;
    EXPECT_EQ(GetPadInputMask(KIT_INPUT_KEY_PAD1), PAD_INPUT_DOWN | PAD_INPUT_1 | (0x10u << 20));
}

}  // namespace
}  // namespace kit

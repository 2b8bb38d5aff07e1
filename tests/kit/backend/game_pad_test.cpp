// Game pads through the SDL backend, with SDL's virtual joysticks standing in for the hardware: one that
// SDL's mapping list knows (a mapping added for it here) and a plain joystick that no mapping names.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "kit/backend/sdl/sdl_backend.h"
#include "tests/kit/backend/sdl_dummy_drivers.h"

namespace {

constexpr Uint16 kTestVendor = 0x7E57;

// A virtual joystick, attached for the life of the object and opened here too so that its controls can be
// set (SDL shares one joystick between all who open it).
class VirtualStick {
public:
    VirtualStick(const char* name, int axes, int buttons, int hats, Uint16 product) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
        desc.vendor_id = kTestVendor;  // with USB numbers its GUID takes a mapping like a real pad's
        desc.product_id = product;
        desc.naxes = static_cast<Uint16>(axes);
        desc.nbuttons = static_cast<Uint16>(buttons);
        desc.nhats = static_cast<Uint16>(hats);
        desc.name = name;
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index >= 0) joystick_ = SDL_JoystickOpen(index);
        if (joystick_) id_ = SDL_JoystickInstanceID(joystick_);
    }
    ~VirtualStick() { Detach(); }
    VirtualStick(const VirtualStick&) = delete;
    VirtualStick& operator=(const VirtualStick&) = delete;

    bool Attached() const { return joystick_ != nullptr; }
    SDL_JoystickGUID Guid() const { return SDL_JoystickGetGUID(joystick_); }

    void Detach() {
        if (!joystick_) return;
        for (int index = 0; index < SDL_NumJoysticks(); ++index) {
            if (SDL_JoystickGetDeviceInstanceID(index) == id_) SDL_JoystickDetachVirtual(index);
        }
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
    }
    // Lets go of everything: axes at rest (the trigger axes at their lowest), hats centred, buttons up.
    void Rest(int axes, int buttons, int hats, int lowAxesFrom = 99) {
        for (int i = 0; i < axes; ++i) SDL_JoystickSetVirtualAxis(joystick_, i, i >= lowAxesFrom ? -32768 : 0);
        for (int i = 0; i < buttons; ++i) SDL_JoystickSetVirtualButton(joystick_, i, 0);
        for (int i = 0; i < hats; ++i) SDL_JoystickSetVirtualHat(joystick_, i, SDL_HAT_CENTERED);
    }
    SDL_Joystick* operator->() const { return joystick_; }
    SDL_Joystick* get() const { return joystick_; }

private:
    SDL_Joystick* joystick_ = nullptr;
    SDL_JoystickID id_ = -1;
};

class GamePadTest : public SdlBackendTest {
protected:
    // The test holds SDL's joysticks of its own, so virtual ones outlive the backend's window. SDL drops
    // presses while no window has the keyboard focus, and the dummy driver's window never has it.
    void SetUp() override {
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
        if (SDL_NumJoysticks() != 0) GTEST_SKIP() << "a joystick is plugged in";
        ASSERT_EQ(backend_->OpenWindow({"pads", true}), 0);
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_JOYSTICK); }
    // The pad as the game reads it once SDL has taken the latest changes in.
    kit::PadState Pad() {
        backend_->PumpEvents();
        kit::DeviceState state;
        backend_->ReadDevices(state);
        return state.pad;
    }

    std::unique_ptr<kit::Backend> backend_ = kit::MakeSdlBackend();
};

// The mapped pad: raw buttons 0-16 are the controller's A, B, X, Y, LB, RB, Back, Start, left and right
// stick presses, Guide, Misc, the four paddles and the touchpad; axes 0 and 1 the left stick, 2 and 3 the
// triggers; hat 0 the D-pad.
constexpr int kMappedAxes = 4;
constexpr int kMappedButtons = 17;
const char kMapping[] =
    "a:b0,b:b1,x:b2,y:b3,leftshoulder:b4,rightshoulder:b5,back:b6,start:b7,leftstick:b8,rightstick:b9,"
    "guide:b10,misc1:b11,paddle1:b12,paddle2:b13,paddle3:b14,paddle4:b15,touchpad:b16,"
    "leftx:a0,lefty:a1,lefttrigger:a2,righttrigger:a3,dpup:h0.1,dpright:h0.2,dpdown:h0.4,dpleft:h0.8";

std::string MappingFor(const VirtualStick& stick, const char* name) {
    char guid[64];
    SDL_JoystickGetGUIDString(stick.Guid(), guid, sizeof guid);
    return std::string(guid) + "," + name + "," + kMapping;
}

TEST_F(GamePadTest, APadThatSdlKnowsGivesEveryControllerButtonAndBothTriggersInTheirOrder) {
    VirtualStick stick("mapped test pad", kMappedAxes, kMappedButtons, 1, 1);
    ASSERT_TRUE(stick.Attached()) << SDL_GetError();
    ASSERT_GE(SDL_GameControllerAddMapping(MappingFor(stick, "mapped test pad").c_str()), 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(0));

    stick.Rest(kMappedAxes, kMappedButtons, 1, 2);
    kit::PadState pad = Pad();
    ASSERT_TRUE(pad.connected) << "plugged in while the window was open";
    EXPECT_EQ(pad.buttons, 0u);
    EXPECT_EQ(pad.stickX, 0);
    EXPECT_FALSE(pad.dpadUp || pad.dpadDown || pad.dpadLeft || pad.dpadRight);

    for (int button = 0; button < kMappedButtons; ++button) {
        SDL_JoystickSetVirtualButton(stick.get(), button, 1);
        EXPECT_EQ(Pad().buttons, 1u << button) << "raw button " << button;
        SDL_JoystickSetVirtualButton(stick.get(), button, 0);
    }
    // The triggers are buttons 18 and 19 once pressed beyond half their travel.
    const struct {
        int axis;
        Sint16 value;
        uint32_t buttons;
    } triggers[] = {
        {2, 32767, 1u << 17}, {3, 32767, 1u << 18}, {2, 1000, 1u << 17}, {2, -1000, 0}, {3, -32768, 0},
    };
    for (const auto& t : triggers) {
        stick.Rest(kMappedAxes, kMappedButtons, 1, 2);
        SDL_JoystickSetVirtualAxis(stick.get(), t.axis, t.value);
        EXPECT_EQ(Pad().buttons, t.buttons) << "axis " << t.axis << " at " << t.value;
    }

    stick.Rest(kMappedAxes, kMappedButtons, 1, 2);
    SDL_JoystickSetVirtualAxis(stick.get(), 0, -20000);
    SDL_JoystickSetVirtualAxis(stick.get(), 1, 30000);
    SDL_JoystickSetVirtualHat(stick.get(), 0, SDL_HAT_RIGHTUP);
    pad = Pad();
    EXPECT_EQ(pad.stickX, -20000);
    EXPECT_EQ(pad.stickY, 30000);
    EXPECT_TRUE(pad.dpadUp && pad.dpadRight);
    EXPECT_FALSE(pad.dpadDown || pad.dpadLeft);
}

TEST_F(GamePadTest, AJoystickNoMappingNamesIsReadRaw) {
    constexpr int kAxes = 3, kButtons = 26, kHats = 2;
    VirtualStick stick("plain test stick", kAxes, kButtons, kHats, 2);
    ASSERT_TRUE(stick.Attached()) << SDL_GetError();
    ASSERT_FALSE(SDL_IsGameController(0));
    stick.Rest(kAxes, kButtons, kHats);
    ASSERT_TRUE(Pad().connected);

    // Buttons in their order, up to the 24 the input mask can carry.
    for (int button = 0; button < kButtons; ++button) {
        SDL_JoystickSetVirtualButton(stick.get(), button, 1);
        EXPECT_EQ(Pad().buttons, button < 24 ? 1u << button : 0u) << "raw button " << button;
        SDL_JoystickSetVirtualButton(stick.get(), button, 0);
    }
    // The first two axes are the stick, the first hat the D-pad; the others are not read.
    const struct {
        const char* what;
        int axis;
        Sint16 value;
        int hat;
        Uint8 position;
        kit::PadState pad;
    } controls[] = {
        {"axis 0", 0, -32768, 0, SDL_HAT_CENTERED, {true, -32768, 0}},
        {"axis 1", 1, 12345, 0, SDL_HAT_CENTERED, {true, 0, 12345}},
        {"axis 2", 2, 32767, 0, SDL_HAT_CENTERED, {true, 0, 0}},
        {"hat up", 0, 0, 0, SDL_HAT_UP, {true, 0, 0, true, false, false, false}},
        {"hat down-left", 0, 0, 0, SDL_HAT_LEFTDOWN, {true, 0, 0, false, true, true, false}},
        {"hat right", 0, 0, 0, SDL_HAT_RIGHT, {true, 0, 0, false, false, false, true}},
        {"second hat", 0, 0, 1, SDL_HAT_UP, {true, 0, 0}},
    };
    for (const auto& c : controls) {
        stick.Rest(kAxes, kButtons, kHats);
        SDL_JoystickSetVirtualAxis(stick.get(), c.axis, c.value);
        SDL_JoystickSetVirtualHat(stick.get(), c.hat, c.position);
        const kit::PadState pad = Pad();
        EXPECT_EQ(pad.stickX, c.pad.stickX) << c.what;
        EXPECT_EQ(pad.stickY, c.pad.stickY) << c.what;
        EXPECT_EQ(pad.dpadUp, c.pad.dpadUp) << c.what;
        EXPECT_EQ(pad.dpadDown, c.pad.dpadDown) << c.what;
        EXPECT_EQ(pad.dpadLeft, c.pad.dpadLeft) << c.what;
        EXPECT_EQ(pad.dpadRight, c.pad.dpadRight) << c.what;
        EXPECT_EQ(pad.buttons, 0u) << c.what;
    }
}

TEST_F(GamePadTest, TheFirstJoystickIsReadUntilPulledOutThenTheNext) {
    EXPECT_FALSE(Pad().connected);
    VirtualStick first("first test stick", 2, 2, 0, 3);
    VirtualStick second("second test stick", 2, 2, 0, 4);
    ASSERT_TRUE(first.Attached() && second.Attached()) << SDL_GetError();
    first.Rest(2, 2, 0);
    second.Rest(2, 2, 0);
    SDL_JoystickSetVirtualButton(second.get(), 1, 1);
    EXPECT_EQ(Pad().buttons, 0u) << "the first one plugged in is read";

    first.Detach();
    const kit::PadState pad = Pad();
    EXPECT_TRUE(pad.connected);
    EXPECT_EQ(pad.buttons, 2u) << "the second one takes its place";
    second.Detach();
    EXPECT_FALSE(Pad().connected);

    // A joystick present before the window opens is opened with it.
    backend_->CloseWindow();
    VirtualStick early("early test stick", 2, 2, 0, 5);
    ASSERT_TRUE(early.Attached()) << SDL_GetError();
    early.Rest(2, 2, 0);
    SDL_JoystickSetVirtualButton(early.get(), 0, 1);
    ASSERT_EQ(backend_->OpenWindow({"pads", true}), 0);
    EXPECT_EQ(Pad().buttons, 1u);
}

}  // namespace

// Tests of the SDL backend run on SDL's dummy video and audio drivers: no display and no sound card needed.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

class SdlBackendTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("DISPLAY");  // so that no message box can reach a real screen
        unsetenv("WAYLAND_DISPLAY");
    }
};

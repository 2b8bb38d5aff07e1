/*
 * Checks two layout helpers of the SDL backend: ChooseWindow picks the window's size and flags
 * from the windowed choice and the desktop size, and PictureRect fits a 4:3 picture into an output
 * size and centres it between black bars.
 */
#include "kit/backend/sdl/window_layout.h"

#include <gtest/gtest.h>

namespace {

// Full screen takes SDL_WINDOW_FULLSCREEN_DESKTOP at the desktop's own size, even a portrait one;
// a desktop with either side zero falls back to 640x480, and windowed mode is always 640x480 with
// no flags.
TEST(WindowLayoutTest, FullScreenTakesTheDesktopAsItIsAndWindowedIs640x480) {
    const struct {
        bool windowed;
        int desktopWidth, desktopHeight;
        kit::WindowRequest expected;
    } cases[] = {
        {true, 1920, 1080, {640, 480, 0}},
        {true, 0, 0, {640, 480, 0}},
        {false, 1920, 1080, {1920, 1080, SDL_WINDOW_FULLSCREEN_DESKTOP}},
        {false, 800, 1280, {800, 1280, SDL_WINDOW_FULLSCREEN_DESKTOP}},
        {false, 0, 0, {640, 480, SDL_WINDOW_FULLSCREEN_DESKTOP}},  // desktop unknown
        {false, 1920, 0, {640, 480, SDL_WINDOW_FULLSCREEN_DESKTOP}},
        {false, 0, 1080, {640, 480, SDL_WINDOW_FULLSCREEN_DESKTOP}},
    };
    for (const auto& c : cases) {
        const kit::WindowRequest r = kit::ChooseWindow(c.windowed, c.desktopWidth, c.desktopHeight);
        EXPECT_EQ(r.width, c.expected.width) << c.windowed << " " << c.desktopWidth;
        EXPECT_EQ(r.height, c.expected.height) << c.windowed << " " << c.desktopWidth;
        // Exactly these flags: plain SDL_WINDOW_FULLSCREEN would change the display's mode.
        EXPECT_EQ(r.flags, c.expected.flags) << c.windowed << " " << c.desktopWidth;
    }
}

// In these cases the picture fills the width when 3*width <= 4*height and the height otherwise,
// the other side rounded down (1366x768 gives 1024 wide, bars of 171; 2560x1600 gives 2133.3, so
// 2133), and a zero or negative side gives an empty rect at the origin.
TEST(WindowLayoutTest, ThePictureKeepsItsShapeCentredBetweenBlackBars) {
    const struct {
        int width, height;
        SDL_Rect expected;
    } cases[] = {
        {640, 480, {0, 0, 640, 480}},
        {1024, 768, {0, 0, 1024, 768}},
        {1280, 720, {160, 0, 960, 720}},
        {1920, 1080, {240, 0, 1440, 1080}},
        {2560, 1600, {213, 0, 2133, 1600}},  // bars of 213 and 214: the odd pixel goes to the right
        {1366, 768, {171, 0, 1024, 768}},    // bars of 171 each
        {800, 1280, {0, 340, 800, 600}},
        {800, 1281, {0, 340, 800, 600}},  // bars of 340 and 341: the odd pixel goes to the bottom
        {1001, 601, {100, 0, 801, 601}},
        {641, 480, {0, 0, 640, 480}},
        {640, 481, {0, 0, 640, 480}},
        {641, 481, {0, 0, 641, 480}},
        {320, 240, {0, 0, 320, 240}},
        {1, 1, {0, 0, 1, 0}},
        {0, 0, {0, 0, 0, 0}},
        {0, 480, {0, 0, 0, 0}},
        {-4, 480, {0, 0, 0, 0}},
        {640, 0, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const SDL_Rect r = kit::PictureRect(c.width, c.height);
        EXPECT_EQ(r.x, c.expected.x) << c.width << "x" << c.height;
        EXPECT_EQ(r.y, c.expected.y) << c.width << "x" << c.height;
        EXPECT_EQ(r.w, c.expected.w) << c.width << "x" << c.height;
        EXPECT_EQ(r.h, c.expected.h) << c.width << "x" << c.height;
    }
}

}  // namespace

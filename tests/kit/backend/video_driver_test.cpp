/*
 * Checks kit::VideoDriverUsable on a table of started driver and requested hint: an ordinary
 * driver is usable whatever was asked, while dummy or offscreen counts only when one
 * comma-separated entry of the request names it whole, in any letter case, and a null started
 * driver never counts.
 */
#include "kit/backend/sdl/video_driver.h"

#include <gtest/gtest.h>

namespace {

TEST(VideoDriverTest, AStandInDriverIsTakenOnlyWhenAskedForByName) {
    const struct {
        const char* started;
        const char* requested;
        bool usable;
    } cases[] = {
        {"x11", nullptr, true},
        {"wayland", "", true},
        {"KMSDRM", "x11", true},
        {"offscreen", nullptr, false},
        {"dummy", nullptr, false},
        {"dummy", "", false},
        {"offscreen", "x11", false},
        {"dummy", "dummy", true},
        {"offscreen", "OffScreen", true},
        {"dummy", "x11,wayland,dummy", true},
        {"offscreen", "offscreen,x11", true},
        {"dummy", "dumm", false},
        {"dummy", "dummyx", false},
        {"dummy", "x11,", false},
        {nullptr, "dummy", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kit::VideoDriverUsable(c.started, c.requested), c.usable)
            << (c.started ? c.started : "(none)") << " asked for " << (c.requested ? c.requested : "(unset)");
    }
}

}  // namespace

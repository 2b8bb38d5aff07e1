/*
 * Checks the 0..255 volume scale against millibels and linear gain: values at or below 0 give
 * -10000 and zero gain, values at or above 255 give 0 and full gain, and in between the gain is
 * 10^(mb / 2000), so -299 gives about 0.7088.
 */
#include <gtest/gtest.h>

#include "kit/sound/volume.h"

namespace kit {
namespace {

TEST(Volume, ScaleToAttenuationAndGain) {
    struct Case {
        int volume;
        int millibels;
        float gain;
    };
    const Case cases[] = {
        {-5, -10000, 0.0f},   {0, -10000, 0.0f},        {1, -2406, 0.0626614f}, {128, -299, 0.7087613f},
        {200, -105, 0.8861352f}, {254, -1, 0.9988494f},  {255, 0, 1.0f},         {256, 0, 1.0f},
        {1000, 0, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VolumeToMillibels(c.volume), c.millibels) << c.volume;
        EXPECT_NEAR(MillibelsToGain(VolumeToMillibels(c.volume)), c.gain, 1e-6) << c.volume;
    }
}

}  // namespace
}  // namespace kit

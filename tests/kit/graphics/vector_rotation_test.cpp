// 2-D rotation to the bit, as the play's hit tests need it (expected values worked out independently with
// every product and sum rounded to single precision).
#include "kit/graphics/vector_rotation.h"

#include <gtest/gtest.h>

namespace {

struct RotationCase {
    float angle;
    kit::Vector3 in;
    kit::Vector3 expected;
};

TEST(VectorRotationZ, BitExactTable) {
    const float ninety = static_cast<float>(90 * 0.01745329238474369);  // the game's degree factor
    const RotationCase cases[] = {
        {ninety, {60, 0, 0}, {-0x1.6002b6p-19f, 60, 0}},
        {ninety, {-60, 0, 0}, {0x1.6002b6p-19f, -60, 0}},
        {0.7f, {10.5f, -24, 3}, {0x1.77df8p+4f, -0x1.72f11p+3f, 3}},
        {-2.0f, {-12.25f, 24, -1}, {0x1.aebc28p+4f, 0x1.26c02p+0f, -1}},
        {0.0f, {1.5f, -2.5f, 7}, {1.5f, -2.5f, 7}},
    };
    for (const RotationCase& c : cases) {
        kit::Vector3 out;
        kit::VectorRotationZ(&out, &c.in, c.angle);
        EXPECT_EQ(out.x, c.expected.x) << c.angle;
        EXPECT_EQ(out.y, c.expected.y) << c.angle;
        EXPECT_EQ(out.z, c.expected.z) << c.angle;
        // The same result when the output is the input.
        kit::Vector3 inPlace = c.in;
        kit::VectorRotationZ(&inPlace, &inPlace, c.angle);
        EXPECT_EQ(inPlace.x, c.expected.x) << c.angle;
        EXPECT_EQ(inPlace.y, c.expected.y) << c.angle;
        EXPECT_EQ(inPlace.z, c.expected.z) << c.angle;
    }
}

}  // namespace

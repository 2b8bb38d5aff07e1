/*
 * Rotates a vector about the z axis using the kit's deterministic sin and cos, rounding each
 * product and sum to float; z passes through unchanged.
 */
#include "kit/graphics/vector_rotation.h"

#include "kit/system/deterministic_trig.h"

namespace kit {

void VectorRotationZ(Vector3* out, const Vector3* in, float angle) {
    const float s = static_cast<float>(Sin(static_cast<double>(angle)));
    const float c = static_cast<float>(Cos(static_cast<double>(angle)));
    const Vector3 v = *in;  // out may alias in
    const float xc = v.x * c, ys = v.y * s;
    const float xs = v.x * s, yc = v.y * c;
    out->x = xc - ys;
    out->y = xs + yc;
    out->z = v.z;
}

}  // namespace kit

// Turning 2-D points about the z axis, as the play's hit tests do. Deterministic to the bit: the angle is
// taken as a float; sin and cos are computed in double by the kit's own Sin and Cos (deterministic_trig.h,
// the same bits on every machine, unlike the C library's) and rounded to float; every product and sum is
// rounded to float:
//   x' = fl(fl(x c) - fl(y s)),  y' = fl(fl(x s) + fl(y c)),  z' = z
// Positive angles turn clockwise on the screen (y grows downwards), as the image draws do.
#pragma once

namespace kit {

struct Vector3 {
    float x = 0, y = 0, z = 0;
};

// out may be the same vector as in.
void VectorRotationZ(Vector3* out, const Vector3* in, float angle);

}  // namespace kit

// The source points of a run of pixels on one row of a turned and scaled draw, by rule 2 of the renderer:
// point i is u = (columnU[i] + rowU) * inverse + halfU, v = (columnV[i] + rowV) * inverse + halfV, and
// when turned u = -u + 2 halfU. Each sum and product is rounded to a double in that order, so every way of
// working the points out (one at a time, in pairs, four at a time) gives the same points.
#pragma once

#include "kit/graphics/texture_sampler.h"

namespace kit {

struct RowPoints {
    const double* columnU = nullptr;  // dx cos of each pixel of the run
    const double* columnV = nullptr;  // -(dx sin) of each pixel of the run
    double rowU = 0, rowV = 0;        // dy sin and dy cos of the row
    double inverse = 1;               // 1 / scale, rounded once for the whole draw
    double halfU = 0, halfV = 0;      // half the frame's width and height
    bool turn = false;

    SourcePoint At(int i) const {
        const double u = (columnU[i] + rowU) * inverse + halfU;
        return SourcePoint{turn ? -u + (halfU + halfU) : u, (columnV[i] + rowV) * inverse + halfV};
    }

    // The points from pixel first on.
    RowPoints From(int first) const {
        RowPoints rest = *this;
        rest.columnU += first;
        rest.columnV += first;
        return rest;
    }

    // Points 0 .. count-1, two lanes at a time.
    void Map(int count, SourcePoint* points) const {
        if (turn) {
            MapAll<true>(*this, count, points);
        } else {
            MapAll<false>(*this, count, points);
        }
    }

private:
    // Everything comes by value, so that the stores to points cannot be taken to change it.
    template <bool kTurned>
    static void MapAll(const RowPoints row, int count, SourcePoint* points) {
        const SourcePoint start{row.rowU, row.rowV}, inverse{row.inverse, row.inverse}, half{row.halfU, row.halfV};
#pragma GCC unroll 4
        for (int i = 0; i < count; ++i) {
            const SourcePoint uv = (SourcePoint{row.columnU[i], row.columnV[i]} + start) * inverse + half;
            if constexpr (kTurned) {
                points[i] = SourcePoint{-uv[0] + (half[0] + half[0]), uv[1]};
            } else {
                points[i] = uv;
            }
        }
    }
};

}  // namespace kit

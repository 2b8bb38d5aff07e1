/*
 * Deterministic generators for the asset maker. NameSeed turns a name into a seed, and Rng
 * advances a counter by a fixed odd step and scrambles each new state with Mix. ValueNoise hashes
 * the wrapped integer corners of a lattice cell through Mix into values in [0, 1), then blends the
 * four corners with a quintic fade. Fractal sums AtOctave calls at doubling frequency and doubling
 * period, with a different salt for each octave. The only state is the seed and the periods fixed
 * at construction, so every result depends only on its inputs.
 */
#include "tools/make_assets/noise.h"

#include <cmath>

#include "kit/system/fnv1a.h"

namespace assets {

namespace {

// Two xor-shift-multiply rounds and a final xor-shift; unsigned overflow wraps by definition, and
// the scrambling relies on that wrap.
uint64_t Mix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Maps value into [0, period) for negative values as well: Wrap(-3, 8) gives -3 % 8 = -3, plus 8 =
// 5. A period of 0 or less returns value unchanged, which means the axis does not tile.
int64_t Wrap(int64_t value, int period) {
    if (period <= 0) return value;
    const int64_t r = value % period;
    return r < 0 ? r + period : r;
}

// 6t^5 - 15t^4 + 10t^3 is 0 at t = 0 and 1 at t = 1, with zero slope and curvature at both ends,
// so cell borders leave no crease. For example, t = 0.5 gives 0.125 * (-6 + 10) = 0.5.
double Quintic(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }

}  // namespace

uint64_t NameSeed(std::string_view name) {
    kit::Fnv1a64 hash;
    hash.AddText(name);
    return hash.Value();
}

uint64_t Rng::Next() {
    // The state moves by the same odd constant on each call, and only the scrambled copy is
    // returned.
    state_ += 0x9E3779B97F4A7C15ull;
    return Mix(state_);
}

// The top 53 bits times 2^-53 give an exactly representable double that can reach 0 but never 1.
double Rng::Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

double Rng::Range(double low, double high) { return low + (high - low) * Uniform(); }

// A count of 0 or less returns 0 instead of taking a modulo by zero.
int Rng::Below(int count) {
    if (count <= 0) return 0;
    return static_cast<int>(Next() % static_cast<uint64_t>(count));
}

ValueNoise::ValueNoise(uint64_t seed, int periodX, int periodY)
    : seed_(seed), periodX_(periodX), periodY_(periodY) {}

double ValueNoise::Lattice(int64_t x, int64_t y, int periodX, int periodY, uint64_t salt) const {
    const uint64_t wx = static_cast<uint64_t>(Wrap(x, periodX));
    const uint64_t wy = static_cast<uint64_t>(Wrap(y, periodY));
    // Both coordinates are already wrapped, so the corners one period apart hash alike. The salt
    // enters with y, so the same corner gives a different value for each octave.
    const uint64_t h = Mix(seed_ ^ Mix(wx * 0x9E3779B97F4A7C15ull ^ Mix(wy + salt * 0xD6E8FEB86659FD93ull)));
    return static_cast<double>(h >> 11) * (1.0 / 9007199254740992.0);
}

// Bilinear blend of the four corners of the cell that holds (x, y), with the quintic weights.
double ValueNoise::AtOctave(double x, double y, int periodX, int periodY, uint64_t salt) const {
    // floor, not truncation, so negative inputs fall into the cell below: x = -0.25 gives ix = -1
    // and tx = Quintic(0.75).
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int64_t ix = static_cast<int64_t>(fx);
    const int64_t iy = static_cast<int64_t>(fy);
    const double tx = Quintic(x - fx);
    const double ty = Quintic(y - fy);
    const double a = Lattice(ix, iy, periodX, periodY, salt);
    const double b = Lattice(ix + 1, iy, periodX, periodY, salt);
    const double c = Lattice(ix, iy + 1, periodX, periodY, salt);
    const double d = Lattice(ix + 1, iy + 1, periodX, periodY, salt);
    const double top = a + (b - a) * tx;
    const double bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

double ValueNoise::At(double x, double y) const { return AtOctave(x, y, periodX_, periodY_, 0); }

// The weighted sum is divided by the total weight, so the result stays in 0..1. With 3 octaves and
// gain 0.5 the weights are 1, 0.5 and 0.25, and the sum is divided by 1.75.
double ValueNoise::Fractal(double x, double y, int octaves, double gain) const {
    double sum = 0.0;
    double weight = 1.0;
    double total = 0.0;
    double scale = 1.0;
    for (int o = 0; o < octaves; ++o) {
        // A period of 8 becomes 8, 16 and 32 while scale goes 1, 2, 4, so every octave tiles at
        // the same pixel distance. A period of 0 stays 0, which leaves that axis unwrapped.
        const int px = periodX_ > 0 ? periodX_ << o : 0;
        const int py = periodY_ > 0 ? periodY_ << o : 0;
        // Salts start at 1, so the first octave here differs from At, which uses salt 0.
        sum += weight * AtOctave(x * scale, y * scale, px, py, static_cast<uint64_t>(o) + 1);
        total += weight;
        weight *= gain;
        scale *= 2.0;
    }
    return sum / total;
}

}  // namespace assets

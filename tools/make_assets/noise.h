// Deterministic randomness for the generated data: every file draws from its own generator, seeded from
// its name, so adding or changing one file never changes another.
#pragma once

#include <cstdint>
#include <string_view>

namespace assets {

// A file's seed: the 64-bit FNV-1a hash (kit/system/fnv1a.h) of its name.
uint64_t NameSeed(std::string_view name);

// splitmix64 sequence.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}

    uint64_t Next();
    // Uniform in [0, 1).
    double Uniform();
    // Uniform in [low, high).
    double Range(double low, double high);
    // Uniform whole number in [0, count).
    int Below(int count);

private:
    uint64_t state_;
};

// Smooth value noise on an integer lattice, in 0..1. A period above 0 wraps the lattice along that axis,
// which makes the noise tile every `period` units.
class ValueNoise {
public:
    ValueNoise(uint64_t seed, int periodX = 0, int periodY = 0);

    double At(double x, double y) const;
    // Fractal sum of octaves (each twice the frequency and `gain` times the weight of the one before),
    // normalised to 0..1. Tiling is kept because every octave's period doubles with its frequency.
    double Fractal(double x, double y, int octaves, double gain = 0.5) const;

private:
    double Lattice(int64_t x, int64_t y, int periodX, int periodY, uint64_t salt) const;
    double AtOctave(double x, double y, int periodX, int periodY, uint64_t salt) const;

    uint64_t seed_;
    int periodX_;
    int periodY_;
};

}  // namespace assets

/*
 * Sound-building primitives that each produce one sample per call in double precision. Oscillator,
 * OnePole and StateVariable keep phase or filter memory between calls, so each instance must serve
 * one continuous signal and be called once per sample, in order. Envelope::At and Strike are pure
 * functions of time. WhiteNoise draws from the caller's generator, so the order of calls shapes
 * the output.
 */
#include "tools/make_assets/synth.h"

#include <algorithm>
#include <cmath>

#include "tools/make_assets/pcm.h"

namespace assets {

namespace {

constexpr double kRate = kSampleRate;

// The polyBLEP correction near a discontinuity at phase 0 (t in cycles, dt the step per sample).
double PolyBlep(double t, double dt) {
    // Just after the wrap the correction runs from −1 at t = 0 to 0 at t = dt. Just before the
    // wrap it runs from 0 to +1 as t reaches 1.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

double NoteHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

double Oscillator::Next(double hz) {
    // Capping dt at 0.5 keeps the step within half a cycle, so the two correction windows never
    // overlap.
    const double dt = std::min(hz / kRate, 0.5);
    double out = 0.0;
    switch (wave_) {
        case Wave::Sine:
            out = std::sin(kTwoPi * phase_);
            break;
        case Wave::Saw:
            out = 2.0 * phase_ - 1.0 - PolyBlep(phase_, dt);
            break;
        case Wave::Square:
        case Wave::Triangle: {
            double half = phase_ + 0.5;
            if (half >= 1.0) half -= 1.0;
            // half is the phase shifted by half a cycle, where the square falls. The correction is
            // added at the rising edge and subtracted at the falling one.
            out = (phase_ < 0.5 ? 1.0 : -1.0) + PolyBlep(phase_, dt) - PolyBlep(half, dt);
            if (wave_ == Wave::Triangle) {
                // A leaky integral of the square is a band-limited triangle.
                integrator_ = dt * 4.0 * out + (1.0 - 0.0005) * integrator_;
                out = integrator_;
            }
            break;
        }
    }
    phase_ += dt;
    if (phase_ >= 1.0) phase_ -= 1.0;
    return out;
}

double Envelope::At(double t, double hold) const {
    auto held = [&](double u) {
        if (u < 0.0) return 0.0;
        if (u < attack) return u / attack;
        u -= attack;
        if (u < decay) return 1.0 + (sustain - 1.0) * (u / decay);
        return sustain;
    };
    if (t < hold) return held(t);
    const double r = t - hold;
    if (r >= release) return 0.0;
    // The release ramps linearly from the level actually reached at `hold`. With attack 0.005 and
    // hold 0.002, it falls from 0.4, not from sustain.
    return held(hold) * (1.0 - r / release);
}

double Strike(double t, double attack, double tau) {
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    // The curve is continuous at the end of the attack, where it is 1. It falls to about 0.37 one
    // tau later.
    return std::exp(-(t - attack) / tau);
}

double OnePole::Low(double x, double hz) {
    // hz_ starts at -1, so the first call always computes the coefficient; after that it is
    // recomputed only when the cut-off changes.
    if (hz != hz_) {
        hz_ = hz;
        k_ = 1.0 - std::exp(-kTwoPi * std::min(hz, kRate * 0.49) / kRate);
    }
    state_ += k_ * (x - state_);
    return state_;
}

StateVariable::Out StateVariable::Process(double x, double hz, double resonance) {
    // Run at twice the sample rate: two passes per sample.
    const double f = 2.0 * std::sin(kTwoPi * 0.25 * std::min(hz, kRate * 0.24) / kRate);
    // Resonance below 0.5 is treated as 0.5, so damping never exceeds 2.
    const double q = 1.0 / std::max(resonance, 0.5);
    double high = 0.0;
    for (int pass = 0; pass < 2; ++pass) {
        high = x - low_ - q * band_;
        band_ += f * high;
        low_ += f * band_;
    }
    return {low_, band_, high};
}

double WhiteNoise(Rng& rng) { return rng.Uniform() * 2.0 - 1.0; }

}  // namespace assets

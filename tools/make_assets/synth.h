// Building blocks of the synthesised sounds: oscillators, envelopes and filters, in double precision at
// the game's sample rate.
#pragma once

#include "tools/make_assets/noise.h"

namespace assets {

inline constexpr double kTwoPi = 6.283185307179586;

// Frequency in hertz of a MIDI note number (69 = A 440 Hz); fractions detune.
double NoteHz(double note);

enum class Wave { Sine, Saw, Square, Triangle };

// A band-limited oscillator (polyBLEP edges for saw and square).
class Oscillator {
public:
    explicit Oscillator(Wave wave, double phase = 0.0) : wave_(wave), phase_(phase) {}
    // The next sample at the given frequency, in -1..1.
    double Next(double hz);

private:
    Wave wave_;
    double phase_;  // in cycles, 0..1
    double integrator_ = 0.0;
};

// Attack-decay-sustain-release level at time t (seconds) of a note held for `hold` seconds.
struct Envelope {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 1.0;
    double release = 0.05;

    double At(double t, double hold) const;
};

// Exponential decay from 1 with time constant tau, after a linear attack.
double Strike(double t, double attack, double tau);

// One-pole low-pass filter; High gives the matching high-pass.
class OnePole {
public:
    double Low(double x, double hz);
    double High(double x, double hz) { return x - Low(x, hz); }

private:
    double state_ = 0.0;
    double hz_ = -1.0;   // the cut-off the coefficient was made for
    double k_ = 0.0;
};

// State-variable filter (Chamberlin, two passes per sample for stability at high cut-offs).
class StateVariable {
public:
    struct Out {
        double low;
        double band;
        double high;
    };
    Out Process(double x, double hz, double resonance);

private:
    double low_ = 0.0;
    double band_ = 0.0;
};

// White noise in -1..1 from a generator.
double WhiteNoise(Rng& rng);

}  // namespace assets

// The sound effects. Each is rendered at full scale, faded to silence at its end and brought to the effects'
// peak level, so that several can play at once without clipping.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/make_assets/sounds.h"
#include "tools/make_assets/synth.h"

namespace assets {

namespace {

constexpr double kRate = kSampleRate;

// The sample count is seconds times the rate, rounded to the nearest sample. Samples start at zero
// so that AddPing can mix into them.
Pcm Mono(double seconds) {
    Pcm pcm;
    pcm.channels = 1;
    pcm.samples.assign(static_cast<size_t>(std::llround(seconds * kRate)), 0.0f);
    return pcm;
}

double TimeOf(size_t i) { return static_cast<double>(i) / kRate; }

// Short fades at both ends, so no effect starts or stops with a click, then the peak level.
void Finish(Pcm& pcm, double fadeIn, double fadeOut) {
    const size_t n = pcm.samples.size();
    for (size_t i = 0; i < n; ++i) {
        const double t = TimeOf(i);
        // end is the time left until the last sample, so the fade-out reaches exactly 0 on the
        // final sample, just as the fade-in starts at 0 on the first. Where both fades overlap,
        // their gains multiply.
        const double end = TimeOf(n - 1 - i);
        double gain = 1.0;
        if (t < fadeIn) gain *= t / fadeIn;
        if (end < fadeOut) gain *= end / fadeOut;
        pcm.samples[i] = static_cast<float>(pcm.samples[i] * gain);
    }
    // Normalising after the fades scales every layer of the effect together to the shared effect
    // peak.
    NormalisePeak(pcm, kEffectPeakDb);
}

// A bell-like ping added at `start` seconds.
void AddPing(Pcm& pcm, double start, double hz, double tau, double gain) {
    const auto first = static_cast<size_t>(std::llround(start * kRate));
    for (size_t i = first; i < pcm.samples.size(); ++i) {
        const double t = TimeOf(i - first);
        const double level = Strike(t, 0.001, tau);
        // After its attack Strike only falls, so the loop stops once the tail is below 1e-4. The t
        // > 0.01 check stops it from quitting at t = 0, where the attack level is 0. With tau 0.03
        // the stop comes near 0.001 + 0.03·ln(10⁴) ≈ 0.28 s. A start past the end adds nothing.
        if (level < 1e-4 && t > 0.01) break;
        pcm.samples[i] += static_cast<float>(gain * level * std::sin(kTwoPi * hz * t));
    }
}

}  // namespace

Pcm RenderStatic(Rng& rng) {
    Pcm pcm = Mono(6.0);
    OnePole low;
    OnePole high;
    OnePole flutterSmooth;
    double flutterTarget = 0.0;
    for (size_t i = 0; i < pcm.samples.size(); ++i) {
        // The flutter target jumps every 2205 samples. The 4 Hz low-pass glides between targets,
        // so the gain drifts between 0.9 and 1.0 instead of stepping.
        if (i % 2205 == 0) flutterTarget = rng.Uniform();  // a new flutter level every 50 ms
        const double flutter = 0.9 + 0.1 * flutterSmooth.Low(flutterTarget, 4.0);
        // A low-pass at 6.5 kHz followed by a high-pass at 180 Hz leaves a band of hiss between
        // them.
        const double noise = high.High(low.Low(WhiteNoise(rng), 6500.0), 180.0);
        pcm.samples[i] = static_cast<float>(noise * flutter);
    }
    Finish(pcm, 0.02, 0.05);
    return pcm;
}

Pcm RenderBreak(Rng& rng) {
    Pcm pcm = Mono(0.30);
    OnePole high;
    for (size_t i = 0; i < pcm.samples.size(); ++i) {
        const double t = TimeOf(i);
        // The crack is a burst of noise above 2.5 kHz with a 0.8 ms attack that then decays with a
        // 35 ms time constant.
        pcm.samples[i] = static_cast<float>(0.7 * high.High(WhiteNoise(rng), 2500.0) * Strike(t, 0.0008, 0.035));
    }
    constexpr double kPartials[] = {2093.0, 3136.0, 4410.0, 5274.0, 6644.0, 7902.0};
    for (const double hz : kPartials) {
        // Each partial is detuned by up to 3%, starts somewhere in the first 25 ms and rings for
        // 30 to 90 ms, all drawn from the generator.
        AddPing(pcm, rng.Range(0.0, 0.025), hz * rng.Range(0.97, 1.03), rng.Range(0.03, 0.09), 0.35);
    }
    Finish(pcm, 0.0005, 0.02);
    return pcm;
}

Pcm RenderFront(Rng& rng) {
    Pcm pcm = Mono(0.5);
    Oscillator saw(Wave::Saw);
    OnePole tone;
    StateVariable whoosh;
    for (size_t i = 0; i < pcm.samples.size(); ++i) {
        const double t = TimeOf(i);
        // rise climbs from 0 to 1 over 0.35 s and then holds. Pitch, filter cut-off and whoosh
        // centre all follow it exponentially: at t = 0.175 rise is 0.5 and the pitch is about 569
        // Hz.
        const double rise = std::min(t / 0.35, 1.0);
        const double hz = 180.0 * std::pow(10.0, rise);  // 180 Hz to 1.8 kHz
        const double zap = tone.Low(saw.Next(hz), 600.0 + 5000.0 * rise) * Strike(t, 0.003, 0.22);
        const double sweep = whoosh.Process(WhiteNoise(rng), 400.0 * std::pow(10.0, rise), 2.5).band;
        // The swell is half a sine over 0.5 s: 0 at the start, 1 at 0.25 s and 0 again at 0.5 s.
        const double swell = std::sin(0.5 * kTwoPi * std::min(t / 0.5, 1.0));
        pcm.samples[i] = static_cast<float>(0.6 * zap + 0.7 * sweep * swell);
    }
    Finish(pcm, 0.002, 0.04);
    return pcm;
}

Pcm RenderGauge(Rng&) {
    Pcm pcm = Mono(0.25);
    Oscillator square(Wave::Square);
    OnePole soften;
    for (size_t i = 0; i < pcm.samples.size(); ++i) {
        const double t = TimeOf(i);
        // One oscillator plays both notes, so its phase runs on unbroken through the switch at 60
        // ms.
        const double hz = t < 0.06 ? NoteHz(84) : NoteHz(91);  // C7, then G7
        // The first note holds at full level. The second restarts Strike from its own start,
        // giving it a fresh 1 ms attack and 50 ms decay.
        const double level = t < 0.06 ? 1.0 : Strike(t - 0.06, 0.001, 0.05);
        pcm.samples[i] = static_cast<float>(soften.Low(square.Next(hz), 5000.0) * level);
    }
    Finish(pcm, 0.0008, 0.02);
    return pcm;
}

Pcm RenderMiracle(Rng& rng) {
    Pcm pcm = Mono(1.5);
    constexpr int kChord[] = {72, 76, 79, 84, 88};  // C major
    for (size_t i = 0; i < pcm.samples.size(); ++i) {
        const double t = TimeOf(i);
        const double vibrato = 0.08 * std::sin(kTwoPi * 5.5 * t);
        double s = 0.0;
        for (const int note : kChord) {
            for (const double detune : {-0.04, 0.04}) {
                // Each chord note is played twice, 0.04 semitone either side, for ten sines in
                // all, all sharing a vibrato of 0.08 semitone at 5.5 Hz.
                s += std::sin(kTwoPi * NoteHz(note + detune + vibrato) * t);
            }
        }
        // A scale of 0.1 over ten unit sines keeps the sum within ±1 before the envelope is
        // applied.
        pcm.samples[i] = static_cast<float>(0.1 * s * Strike(t, 0.02, 0.55));
    }
    for (int k = 0; k < 24; ++k) AddPing(pcm, rng.Range(0.0, 1.1), rng.Range(3000.0, 7000.0), 0.03, 0.25);
    Finish(pcm, 0.001, 0.15);
    return pcm;
}

Pcm RenderPhoenix(Rng& rng) {
    Pcm pcm = Mono(1.0);
    double carrier = 0.0;
    double modulator = 0.0;
    for (size_t i = 0; i < pcm.samples.size(); ++i) {
        const double t = TimeOf(i);
        const double rise = std::min(t / 0.8, 1.0);
        const double hz = 300.0 * std::pow(4.0, rise);  // 300 Hz to 1.2 kHz
        const double index = 4.0 - 3.0 * rise;
        // The phases are accumulated sample by sample, so the instantaneous frequency follows hz
        // as it sweeps. The modulator runs at 1.5 times the carrier, while the index falls from 4
        // to 1 as the pitch rises.
        modulator += hz * 1.5 / kRate;
        carrier += hz / kRate;
        const double s = std::sin(kTwoPi * carrier + index * std::sin(kTwoPi * modulator));
        // The level ramps in over 10 ms, stays full until 0.75 s, then falls linearly to 0 at 1.0
        // s.
        const double level = std::min(t / 0.01, 1.0) * (t > 0.75 ? std::max(0.0, (1.0 - t) / 0.25) : 1.0);
        pcm.samples[i] = static_cast<float>(0.6 * s * level);
    }
    for (int k = 0; k < 16; ++k) {
        const double at = rng.Range(0.2, 0.85);
        // Pitch is scaled by 1 + at, so later pings sound higher: one at 0.5 s lands between 3750
        // and 9000 Hz.
        AddPing(pcm, at, rng.Range(2500.0, 6000.0) * (1.0 + at), 0.025, 0.2);
    }
    Finish(pcm, 0.001, 0.03);
    return pcm;
}

}  // namespace assets

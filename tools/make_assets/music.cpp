// The play music: A minor, F, C, G over 16 bars, with bass, arpeggio, pad, lead and drums. Every note
// is written into a buffer exactly one loop long, its tail wrapped to the start, so the loop is seamless.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "tools/make_assets/sounds.h"
#include "tools/make_assets/synth.h"

namespace assets {

namespace {

// At 120 beats a minute a beat is 0.5 s and a bar is 2 s, so 16 bars span 32 s.
constexpr double kRate = kSampleRate;
constexpr double kBeat = 0.5;  // seconds, 120 beats a minute
constexpr double kBar = 4 * kBeat;
constexpr int kBars = 16;

struct Chord {
    int root;                  // bass note
    std::array<int, 3> tones;  // middle voicing
};

// A minor, F, C, G, one bar each.
constexpr std::array<Chord, 4> kProgression = {{
    {45, {57, 60, 64}},
    {41, {57, 60, 65}},
    {48, {55, 60, 64}},
    {43, {55, 59, 62}},
}};

// One lead note; kLead holds one list per bar for bars 8 to 15.
struct Note {
    double beat;      // from the start of the bar
    double length;    // in beats
    int pitch;
};

// The lead of the second half, two turns of the progression.
const std::array<std::vector<Note>, 8> kLead = {{
    {{0, 1, 76}, {1, 0.5, 74}, {1.5, 0.5, 72}, {2, 1.5, 69}, {3.5, 0.5, 72}},
    {{0, 1, 72}, {1, 0.5, 69}, {1.5, 0.5, 72}, {2, 1, 72}, {3, 1, 74}},
    {{0, 1.5, 76}, {1.5, 0.5, 79}, {2, 1, 76}, {3, 1, 72}},
    {{0, 2, 74}, {2, 1, 71}, {3, 1, 74}},
    {{0, 1, 81}, {1, 0.5, 79}, {1.5, 0.5, 76}, {2, 1.5, 76}, {3.5, 0.5, 74}},
    {{0, 1, 72}, {1, 1, 74}, {2, 2, 76}},
    {{0, 1, 79}, {1, 0.5, 76}, {1.5, 0.5, 74}, {2, 2, 72}},
    {{0, 1, 71}, {1, 1, 74}, {2, 2, 76}},
}};

// The loop: two channels, written with wrap-around.
class Loop {
public:
    // Both channels are kMusicLoopFrames long and start silent; every Loop has this length, which
    // Mix relies on.
    Loop() : left_(kMusicLoopFrames, 0.0), right_(kMusicLoopFrames, 0.0) {}

    // Adds a mono voice starting at `seconds`, panned (-1 left .. 1 right).
    void Add(double seconds, const std::vector<double>& voice, double gain, double pan) {
        const size_t n = left_.size();
        // The start is wrapped into the loop, so a time past the end lands near the start.
        size_t at = static_cast<size_t>(std::llround(seconds * kRate)) % n;
        // Constant-power pan: pan 0 gives each side gain × √0.5 ≈ 0.707 × gain, pan −1 gives the
        // left side the full gain and the right side none, and l² + r² always equals gain².
        const double l = gain * std::sqrt(0.5 * (1.0 - pan));
        const double r = gain * std::sqrt(0.5 * (1.0 + pan));
        for (const double s : voice) {
            left_[at] += s * l;
            right_[at] += s * r;
            // Samples that run past the end wrap to the start, so the tails of late notes, such as
            // the pad's 0.6 s release in bar 15, sound at the loop's start.
            if (++at == n) at = 0;
        }
    }

    // A ping-pong echo of `send`, run round the loop twice so that the echoes of the end reach the start.
    void AddEcho(const Loop& send, double delaySeconds, double feedback, double gain) {
        const size_t n = left_.size();
        const auto delay = static_cast<size_t>(std::llround(delaySeconds * kRate));
        // The delay lines are delaySeconds long, in frames.
        std::vector<double> lineL(delay, 0.0);
        std::vector<double> lineR(delay, 0.0);
        size_t pos = 0;
        // The first pass only fills the delay lines with the loop's end, so the second pass's
        // output includes echoes that cross the wrap.
        for (int pass = 0; pass < 2; ++pass) {
            for (size_t i = 0; i < n; ++i) {
                const double outL = lineL[pos];
                const double outR = lineR[pos];
                // Ping-pong: the mono sum of the send enters the left line together with the
                // fed-back right output, and the left output feeds the right line, so successive
                // echoes alternate sides.
                lineL[pos] = 0.5 * (send.left_[i] + send.right_[i]) + outR * feedback;
                lineR[pos] = outL * feedback;
                if (++pos == delay) pos = 0;
                // Only the second pass is mixed in, so each echo is added once.
                if (pass == 1) {
                    left_[i] += outL * gain;
                    right_[i] += outR * gain;
                }
            }
        }
    }

    void Mix(const Loop& other) {
        for (size_t i = 0; i < left_.size(); ++i) {
            left_[i] += other.left_[i];
            right_[i] += other.right_[i];
        }
    }

    // Removes any constant offset; taking the mean off the whole loop keeps its ends meeting.
    void RemoveOffset() {
        // The mean of each channel is removed separately.
        for (std::vector<double>* channel : {&left_, &right_}) {
            double mean = 0.0;
            for (const double s : *channel) mean += s;
            mean /= static_cast<double>(channel->size());
            for (double& s : *channel) s -= mean;
        }
    }

    Pcm ToPcm() const {
        Pcm pcm;
        pcm.channels = 2;
        pcm.samples.resize(left_.size() * 2);
        // The output is interleaved: left, then right, for each frame.
        for (size_t i = 0; i < left_.size(); ++i) {
            pcm.samples[i * 2] = static_cast<float>(left_[i]);
            pcm.samples[i * 2 + 1] = static_cast<float>(right_[i]);
        }
        return pcm;
    }

private:
    std::vector<double> left_;
    std::vector<double> right_;
};

// Seconds to frames, rounded to the nearest frame.
size_t Frames(double seconds) { return static_cast<size_t>(std::llround(seconds * kRate)); }

std::vector<double> Bass(int pitch, double seconds) {
    // The extra 0.05 s leaves room for the envelope's 0.04 s release after the note ends.
    std::vector<double> out(Frames(seconds + 0.05));
    Oscillator saw(Wave::Saw);
    Oscillator sub(Wave::Sine);
    OnePole filter;
    const double hz = NoteHz(pitch);
    const Envelope env{0.004, 0.12, 0.7, 0.04};
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The low-pass cutoff falls from 1080 Hz toward 180 Hz with a 60 ms time constant; e.g. at
        // t = 0.06 s it is about 180 + 331 = 511 Hz.
        const double cutoff = 180.0 + 900.0 * std::exp(-t / 0.06);
        const double s = filter.Low(saw.Next(hz), cutoff) + 0.6 * sub.Next(hz);
        out[i] = s * env.At(t, seconds);
    }
    return out;
}

std::vector<double> Pluck(int pitch, double seconds) {
    // The extra 0.2 s lets the struck decay ring past the note's length.
    std::vector<double> out(Frames(seconds + 0.2));
    Oscillator square(Wave::Square);
    OnePole filter;
    const double hz = NoteHz(pitch);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The cutoff falls from 4400 Hz toward 900 Hz with a 50 ms time constant.
        const double cutoff = 900.0 + 3500.0 * std::exp(-t / 0.05);
        out[i] = filter.Low(square.Next(hz), cutoff) * Strike(t, 0.002, 0.09);
    }
    return out;
}

std::vector<double> Pad(int pitch, double seconds) {
    std::vector<double> out(Frames(seconds + 0.6));
    // Three saws start at different phases and are detuned by −0.09 and +0.08 of a pitch unit,
    // which thickens the sound.
    std::array<Oscillator, 3> saws = {Oscillator(Wave::Saw, 0.0), Oscillator(Wave::Saw, 0.33),
                                      Oscillator(Wave::Saw, 0.67)};
    const std::array<double, 3> hz = {NoteHz(pitch - 0.09), NoteHz(pitch), NoteHz(pitch + 0.08)};
    OnePole filter;
    OnePole smooth;
    const Envelope env{0.35, 0.4, 0.8, 0.6};
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double s = 0.0;
        for (size_t v = 0; v < saws.size(); ++v) s += saws[v].Next(hz[v]);
        // The three saws are averaged, then passed through two low-pass filters in series; the
        // extra 0.6 s in the length matches the envelope's release.
        out[i] = smooth.Low(filter.Low(s / 3.0, 1400.0), 2600.0) * env.At(t, seconds);
    }
    return out;
}

std::vector<double> Lead(int pitch, double seconds) {
    std::vector<double> out(Frames(seconds + 0.15));
    Oscillator tone(Wave::Triangle);
    Oscillator edge(Wave::Square);
    OnePole filter;
    const Envelope env{0.01, 0.2, 0.75, 0.12};
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The vibrato is 0.12 pitch units deep at 5.2 Hz and fades in linearly over the first 0.3
        // s.
        const double vibrato = 0.12 * std::sin(kTwoPi * 5.2 * t) * std::min(1.0, t / 0.3);
        const double hz = NoteHz(pitch + vibrato);
        const double s = tone.Next(hz) + 0.25 * filter.Low(edge.Next(hz), 2500.0);
        out[i] = s * env.At(t, seconds);
    }
    return out;
}

std::vector<double> Kick() {
    std::vector<double> out(Frames(0.35));
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The frequency sweeps from 158 Hz down toward 48 Hz; adding to the phase each frame keeps
        // the wave continuous while the pitch drops.
        phase += (48.0 + 110.0 * std::exp(-t / 0.035)) / kRate;
        out[i] = std::sin(kTwoPi * phase) * Strike(t, 0.001, 0.11);
    }
    return out;
}

std::vector<double> Snare(Rng& rng) {
    std::vector<double> out(Frames(0.25));
    OnePole body;
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        phase += 190.0 / kRate;
        // High-passed noise and a 190 Hz tone each decay at their own rate.
        const double noise = body.High(WhiteNoise(rng), 1200.0) * Strike(t, 0.001, 0.07);
        out[i] = 0.8 * noise + 0.5 * std::sin(kTwoPi * phase) * Strike(t, 0.001, 0.04);
    }
    return out;
}

std::vector<double> Hat(Rng& rng, double tau) {
    // The hat lasts six of its decay time constants.
    std::vector<double> out(Frames(tau * 6.0));
    OnePole filter;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        out[i] = filter.High(WhiteNoise(rng), 7000.0) * Strike(t, 0.0005, tau);
    }
    return out;
}

}  // namespace

Pcm RenderMainTheme(Rng& rng) {
    Loop dry;
    Loop arpeggio;
    // The kick uses no randomness, so one render serves every hit.
    const std::vector<double> kick = Kick();
    // Indices into the four-note arp built for each bar.
    constexpr std::array<int, 16> kArpOrder = {0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2, 1, 0, 2, 1, 3};
    // Octave and fifth offsets, in pitch units, for the eight bass notes of a bar.
    constexpr std::array<int, 8> kBassOctave = {0, 0, 12, 0, 0, 12, 0, 7};

    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = kProgression[static_cast<size_t>(bar % 4)];
        const double start = bar * kBar;
        // Bars 0 to 3 have no snare or off-beat kicks: only a kick on the downbeat and closed
        // hats.
        const bool drums = bar >= 4;

        // Pads end 0.1 s before the bar and release into the next one; even pitches pan left and
        // odd pitches pan right.
        for (const int tone : chord.tones) dry.Add(start, Pad(tone, kBar - 0.1), 0.11, tone % 2 == 0 ? -0.4 : 0.4);

        for (int step = 0; step < 8; ++step) {
            const int pitch = chord.root + kBassOctave[static_cast<size_t>(step)];
            // Eight bass notes a bar, each 0.21 s long (0.25 − 0.04), so neighbouring notes do not
            // run together.
            dry.Add(start + step * kBeat / 2, Bass(pitch, kBeat / 2 - 0.04), 0.30, 0.0);
        }

        // The chord's three tones up one octave, plus its lowest tone up two.
        const std::array<int, 4> arp = {chord.tones[0] + 12, chord.tones[1] + 12, chord.tones[2] + 12,
                                        chord.tones[0] + 24};
        for (int step = 0; step < 16; ++step) {
            const int pitch = arp[static_cast<size_t>(kArpOrder[static_cast<size_t>(step)])];
            const double pan = step % 2 == 0 ? -0.3 : 0.3;
            // Sixteenth notes 0.125 s apart, alternating left and right; the arp goes into its own
            // Loop so it can feed the echo.
            arpeggio.Add(start + step * kBeat / 4, Pluck(pitch, kBeat / 4), 0.10, pan);
        }

        if (bar >= 8) {
            // Bars 8 to 15 read kLead[0] to kLead[7].
            for (const Note& note : kLead[static_cast<size_t>(bar - 8)]) {
                // Each lead note is cut 0.03 s short to leave a gap before the next one.
                dry.Add(start + note.beat * kBeat, Lead(note.pitch, note.length * kBeat - 0.03), 0.16, 0.1);
            }
        }

        for (int eighth = 0; eighth < 8; ++eighth) {
            // Open hats fall on the off-beat eighths, and only once the drums run.
            const bool open = drums && eighth % 2 == 1;
            // Snare and Hat draw from rng, so the order of these calls decides every noise sample;
            // reordering them changes the output.
            dry.Add(start + eighth * kBeat / 2, Hat(rng, open ? 0.05 : 0.02), open ? 0.10 : 0.07, 0.35);
        }
        if (drums) {
            dry.Add(start, kick, 0.45, 0.0);
            dry.Add(start + 2 * kBeat, kick, 0.45, 0.0);
            // Odd bars get an extra kick on beat 3.5.
            if (bar % 2 == 1) dry.Add(start + 3.5 * kBeat, kick, 0.4, 0.0);
            dry.Add(start + kBeat, Snare(rng), 0.32, -0.1);
            dry.Add(start + 3 * kBeat, Snare(rng), 0.32, -0.1);
            // The last bar adds snares at beats 3.25, 3.5 and 3.75, with gains rising 0.18, 0.24,
            // 0.30, leading back into the loop's start.
            if (bar == kBars - 1) {
                for (int s = 1; s < 4; ++s) dry.Add(start + (3 + s * 0.25) * kBeat, Snare(rng), 0.12 + 0.06 * s, 0.1);
            }
        } else {
            dry.Add(start, kick, 0.35, 0.0);
        }
    }

    // The arp is mixed in once as a dry signal and, on the next line, used as the only echo send.
    dry.Mix(arpeggio);
    // The 0.375 s delay is three sixteenths (3 × 0.125 s).
    dry.AddEcho(arpeggio, 0.375, 0.35, 0.45);
    // The offset is removed before peak normalising, so a DC offset does not count toward the
    // peak.
    dry.RemoveOffset();
    Pcm pcm = dry.ToPcm();
    NormalisePeak(pcm, kMusicPeakDb);
    return pcm;
}

}  // namespace assets

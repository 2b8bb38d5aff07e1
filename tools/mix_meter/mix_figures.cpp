/*
 * Reduces an interleaved stereo float capture to MixFigures in three passes: peak and clipped
 * count, a sliding 100 ms window for the densest clipping, and a search for runs of digital
 * silence that measures the step into each; FormatFigures renders the result as fixed lines of
 * text.
 */
#include "tools/mix_meter/mix_figures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace mix_meter {

namespace {

// Float full scale is 1.0, so a sample of exactly ±1.0 already counts.
bool Clipped(float sample) { return std::fabs(sample) >= 1.0f; }

}  // namespace

MixFigures MeasureMix(const std::vector<float>& stereo, int rate) {
    MixFigures figures;
    const size_t frames = stereo.size() / 2;
    // A buffer of fewer than two samples or a non-positive rate leaves every figure zero.
    if (frames == 0 || rate <= 0) return figures;
    const auto seconds = [rate](size_t frame) { return static_cast<double>(frame) / rate; };
    figures.seconds = seconds(frames);

    for (size_t i = 0; i < 2 * frames; ++i) {
        const double magnitude = std::fabs(stereo[i]);
        // The strict comparison keeps the first frame that reaches the peak.
        if (magnitude > figures.peak) {
            figures.peak = magnitude;
            figures.peakAt = seconds(i / 2);
        }
        if (Clipped(stereo[i])) ++figures.clipped;
    }
    figures.clippedShare = static_cast<double>(figures.clipped) / static_cast<double>(2 * frames);

    // The clipped samples of the 100 ms window ending at each frame, kept up to date as it slides.
    const size_t window = std::clamp(static_cast<size_t>(rate / 10), size_t{1}, frames);
    const auto clippedIn = [&](size_t frame) {
        return int{Clipped(stereo[2 * frame])} + int{Clipped(stereo[2 * frame + 1])};
    };
    size_t inWindow = 0;
    size_t worst = 0;
    for (size_t frame = 0; frame < frames; ++frame) {
        inWindow += clippedIn(frame);
        if (frame >= window) inWindow -= clippedIn(frame - window);
        // Only full windows compete; the start is frame + 1 - window, e.g. a window of 4410 at
        // 44100 Hz first counts at frame 4409, starting at 0 s.
        if (frame + 1 >= window && inWindow > worst) {
            worst = inWindow;
            figures.worstWindowAt = seconds(frame + 1 - window);
        }
    }
    figures.worstWindowShare = static_cast<double>(worst) / static_cast<double>(2 * window);

    // At 44100 Hz a stop needs 441 silent frames (10 ms), and the step is sought over the 44
    // frames (1 ms) before it.
    const size_t silence = static_cast<size_t>(rate / 100);
    const size_t edge = static_cast<size_t>(rate / 1000);
    const auto silent = [&](size_t frame) { return stereo[2 * frame] == 0.0f && stereo[2 * frame + 1] == 0.0f; };
    for (size_t frame = 1; frame < frames;) {
        // A run is entered only from a non-silent frame, so each run is examined once and a
        // capture that starts silent does not count.
        if (!silent(frame) || silent(frame - 1)) {
            ++frame;
            continue;
        }
        size_t end = frame;
        while (end < frames && silent(end)) ++end;
        if (end - frame >= silence) {
            ++figures.stops;
            double step = 0;
            // Starting at 1 keeps i - 1 in range; the last i is the run's first silent frame, so
            // the step into silence is included.
            for (size_t i = frame > edge ? frame - edge : 1; i <= frame; ++i) {
                for (size_t channel = 0; channel < 2; ++channel) {
                    step = std::max(
                        step, static_cast<double>(std::fabs(stereo[2 * i + channel] - stereo[2 * i - 2 + channel])));
                }
            }
            if (step > figures.largestStopStep) {
                figures.largestStopStep = step;
                figures.largestStopStepAt = seconds(frame);
            }
        }
        frame = end;
    }
    return figures;
}

std::string FormatFigures(const MixFigures& f) {
    const auto decibels = [](double level) { return level > 0 ? 20.0 * std::log10(level) : -INFINITY; };
    char text[640];
    std::snprintf(text, sizeof text,
                  "length                     %.2f s\n"
                  "peak                       %.4f (%.2f dBFS) at %.2f s\n"
                  "clipped samples            %zu (%.3f %%)\n"
                  "worst 100 ms               %.2f %% clipped, from %.2f s\n"
                  "largest step at a stop     %.4f at %.2f s (of %zu falls into silence)\n",
                  f.seconds, f.peak, decibels(f.peak), f.peakAt, f.clipped, 100.0 * f.clippedShare,
                  100.0 * f.worstWindowShare, f.worstWindowAt, f.largestStopStep, f.largestStopStepAt, f.stops);
    return text;
}

}  // namespace mix_meter

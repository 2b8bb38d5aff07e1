// What a capture of the game's mixed sound says about its level and its edges: how close it comes to full
// scale, how much of it sits there, and how hard a sound that stops falls into silence.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace mix_meter {

struct MixFigures {
    double seconds = 0;
    double peak = 0;              // largest magnitude of any sample
    double peakAt = 0;            // where it first comes, in seconds
    size_t clipped = 0;           // samples at or over full scale
    double clippedShare = 0;      // of all samples
    double worstWindowShare = 0;  // clipped share of the worst 100 ms
    double worstWindowAt = 0;     // where that window starts, in seconds
    // The largest sample-to-sample step within the last millisecond before digital silence of at least
    // 10 ms on both channels, the step into it included: the edge of sounds cut off with nothing left
    // playing. Sounds that end by themselves fade out and leave small steps.
    double largestStopStep = 0;
    double largestStopStepAt = 0;
    size_t stops = 0;  // falls into such silence
};

// Interleaved stereo samples at `rate` frames a second.
MixFigures MeasureMix(const std::vector<float>& stereo, int rate);

// The figures as lines of text.
std::string FormatFigures(const MixFigures& figures);

}  // namespace mix_meter

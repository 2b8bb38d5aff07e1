// A play's trace: its fingerprint after every frame, with the draws the replay generator made in that frame;
// and the words that say where two traces of one play part.
#pragma once

#include <string>
#include <vector>

#include "play/play_fingerprint.h"

class PlayTrace {
public:
    // Watches every later draw of the replay generator; one trace at a time.
    PlayTrace();
    ~PlayTrace();
    PlayTrace(const PlayTrace&) = delete;
    PlayTrace& operator=(const PlayTrace&) = delete;

    // After each frame: the play's fingerprint, with the draws since the frame before.
    void Frame(const Drev& drev);

    const std::vector<PlayFingerprint>& Frames() const { return frames_; }

private:
    FrameDraws draws_;
    std::vector<PlayFingerprint> frames_;
};

// Empty when the traces agree; else the first frame (counted from 1) where they part and the groups that
// differ there, e.g. "frame 1234: player.pos differs (and 2 more groups: gems, draws)", or, when one trace is
// the start of the other, "frame 2102: the play has ended" (or "goes on past its end").
std::string TraceDifference(const std::vector<PlayFingerprint>& expected, const std::vector<PlayFingerprint>& actual);

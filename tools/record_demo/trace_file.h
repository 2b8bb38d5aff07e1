// The trace file of a play: the fingerprint of every frame, and for a live play the wall clock's seconds it
// ran with (which gave it its seed). Little-endian: the number of groups a fingerprint has, the clock, the
// number of frames; then each frame as a 16-bit mask of the groups that changed since the frame before (all
// of them against zeros for the first) followed by the 32-bit fingerprint of each of those groups, in order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "play/play_fingerprint.h"

struct TraceFile {
    uint32_t clock = 0;  // 0: no live play
    std::vector<PlayFingerprint> frames;
};

bool WriteTraceFile(const std::string& path, const TraceFile& trace);
// False for a file that is missing, torn, too long, or made with another set of groups.
bool ReadTraceFile(const std::string& path, TraceFile* trace);

// Hostile replay files: the reader never trusts the stored event count, reads nothing past the end and
// loads no more events than the whole 5-byte records present.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>

#include "frontend/records/replay_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static uint8_t empty;
    std::FILE* file = fmemopen(size ? const_cast<uint8_t*>(data) : &empty, size, "rb");
    if (!file) return 0;
    ReplayHead head;
    std::deque<InputEvent> events;
    const ReplayStatus status = ReadReplay(file, &head, &events);
    std::fclose(file);
    if (status == ReplayStatus::kShortHead) {
        if (size >= static_cast<size_t>(kReplayHeadSize) || !events.empty()) __builtin_trap();
        return 0;
    }
    const size_t present = (size - kReplayHeadSize) / kReplayEventSize;
    const size_t promised = head.eventCount > 0 ? static_cast<size_t>(head.eventCount) : 0;
    if (events.size() != std::min(present, promised)) __builtin_trap();
    return 0;
}

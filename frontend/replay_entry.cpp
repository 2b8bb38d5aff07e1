/*
 * Turns a replay file's head into a list entry; any status but kRead gives nothing.
 */
#include "frontend/replay_entry.h"

#include "frontend/records/replay_file.h"

std::optional<ReplayEntry> ReadReplayEntry(const std::string& path) {
    ReplayHead head;
    if (ReadReplayFile(path, &head, nullptr) != ReplayStatus::kRead) return std::nullopt;
    return ReplayEntry{head.version, path, head.record, head.date};
}

/*
 * Writes and reads a play's trace as one little-endian byte buffer: a 12-byte head holding the
 * group count, the clock and the frame count, then each frame coded against the frame before it.
 * The writer and the reader both start from a default PlayFingerprint and carry the previous frame
 * forward. A group left out of a frame's mask therefore keeps its last value. Reading checks each
 * length before it loads, and it fills the caller's trace only once the whole file has parsed.
 */
#include "tools/record_demo/trace_file.h"

#include <fstream>
#include <iterator>

#include "kit/system/little_endian.h"

static_assert(kPlayGroups <= 16, "a frame's mask of changed groups has 16 bits");

namespace {

constexpr size_t kHeadBytes = 12;

}  // namespace

bool WriteTraceFile(const std::string& path, const TraceFile& trace) {
    std::vector<uint8_t> bytes(kHeadBytes);
    kit::StoreU32(bytes.data(), kPlayGroups);
    kit::StoreU32(bytes.data() + 4, trace.clock);
    kit::StoreU32(bytes.data() + 8, static_cast<uint32_t>(trace.frames.size()));
    // The first frame's mask marks each group that differs from this default fingerprint, and
    // ReadTraceFile starts from the same one.
    PlayFingerprint before;
    for (const PlayFingerprint& frame : trace.frames) {
        uint16_t changed = 0;
        for (int g = 0; g < kPlayGroups; ++g) {
            // Example: if only groups 0 and 3 differ, changed is 0x0009 and two 4-byte values
            // follow, 6 bytes for the frame.
            if (frame.groups[static_cast<size_t>(g)] != before.groups[static_cast<size_t>(g)]) changed |= 1u << g;
        }
        const size_t at = bytes.size();
        bytes.resize(at + 2);
        kit::StoreU16(bytes.data() + at, changed);
        for (int g = 0; g < kPlayGroups; ++g) {
            if (!(changed & (1u << g))) continue;
            const size_t value = bytes.size();
            bytes.resize(value + 4);
            kit::StoreU32(bytes.data() + value, frame.groups[static_cast<size_t>(g)]);
        }
        before = frame;
    }
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open or write leaves the stream failed, so flush's result reports it.
    return static_cast<bool>(out.flush());
}

bool ReadTraceFile(const std::string& path, TraceFile* trace) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < kHeadBytes || kit::LoadU32(bytes.data()) != kPlayGroups) return false;
    const uint32_t frames = kit::LoadU32(bytes.data() + 8);
    // Each frame takes at least its 2-byte mask, which caps the count before reserve: 20 bytes
    // past the head allow at most 10 frames.
    if (frames > (bytes.size() - kHeadBytes) / 2) return false;
    TraceFile read;
    read.clock = kit::LoadU32(bytes.data() + 4);
    read.frames.reserve(frames);
    PlayFingerprint frame;
    size_t at = kHeadBytes;
    for (uint32_t f = 0; f < frames; ++f) {
        if (bytes.size() - at < 2) return false;
        const uint16_t changed = kit::LoadU16(bytes.data() + at);
        at += 2;
        // A set bit at or above kPlayGroups names no group.
        if (changed >> kPlayGroups) return false;
        for (int g = 0; g < kPlayGroups; ++g) {
            if (!(changed & (1u << g))) continue;
            if (bytes.size() - at < 4) return false;
            frame.groups[static_cast<size_t>(g)] = kit::LoadU32(bytes.data() + at);
            at += 4;
        }
        read.frames.push_back(frame);
    }
    // Leftover bytes mean the file is longer than its frame count allows.
    if (at != bytes.size()) return false;
    *trace = std::move(read);
    return true;
}

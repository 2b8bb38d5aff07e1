// The fingerprint of a play's state, frame by frame, that tells whether two plays went the same way: the
// project's hash (kit/system/fnv1a.h) over the play's value types, each word as its 8 bytes, lowest first.
#pragma once

#include <cstdint>
#include <cstring>

#include "framework/animation.h"
#include "kit/system/fnv1a.h"
#include "play/play_point.h"
#include "play/play_real.h"

class PlayHasher {
public:
    void Add(uint64_t word) { hash_.AddLittleEndian(word, 8); }
    void Add(int64_t value) { Add(static_cast<uint64_t>(value)); }
    void Add(int32_t value) { Add(static_cast<uint64_t>(static_cast<int64_t>(value))); }
    void Add(uint32_t value) { Add(static_cast<uint64_t>(value)); }
    void Add(uint8_t value) { Add(static_cast<uint64_t>(value)); }
    void Add(double value) {
        uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        Add(bits);
    }
    void Add(PlayReal value) { Add(value.Raw()); }
    void Add(const PlayPoint& point) {
        Add(point.x);
        Add(point.y);
        Add(point.z);
    }
    // Where an animation stands; its pictures' handles depend on the images loaded, never on the play.
    void Add(const Animation& animation) {
        Add(static_cast<uint64_t>(animation.frames.size()));
        Add(animation.loops);
        Add(animation.index);
        Add(animation.timer);
    }
    uint64_t Value() const { return hash_.Value(); }

private:
    kit::Fnv1a64 hash_;
};

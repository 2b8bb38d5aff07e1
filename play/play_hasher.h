// FNV-1a over 64-bit words, with the play's value types: the fingerprint of a play's state, frame by frame,
// that tells whether two plays went the same way.
#pragma once

#include <cstdint>
#include <cstring>

#include "framework/animation.h"
#include "play/play_point.h"
#include "play/play_real.h"

class PlayHasher {
public:
    void Add(uint64_t word) {
        for (int i = 0; i < 8; ++i) {
            hash_ = (hash_ ^ ((word >> (8 * i)) & 0xFF)) * 1099511628211ull;
        }
    }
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
    uint64_t Value() const { return hash_; }

private:
    uint64_t hash_ = 1469598103934665603ull;
};

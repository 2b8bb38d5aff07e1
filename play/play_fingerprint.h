// A play's state after a frame as a small fixed set of named fingerprints, one per group of fields, so that
// two plays that part show where: at the first frame, and in the groups that differ there. Objects on the
// field are told by their kind and their place in the lists, never by address or type information, so a
// play gives the same fingerprints with every build of the game on every machine.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "kit/system/fnv1a.h"

class Drev;

enum class PlayGroup {
    kCounters,    // the frame counts of the play, its input, the background and the player
    kSpawns,      // the five spawn timers
    kFlashes,     // the gauges' level-up flashes
    kInput,       // the play input's five bits, now and in the update before
    kBackground,  // the shown and the coming mode, the colour wipe's edge
    kPlayerPos,   // the player's position and move
    kSatellites,  // the satellites' angle and trail
    kPlayer,      // the player's attack and shield timers, life, mode and reflect bonus
    kScore,       // the score
    kMode,        // the field's mode and the flags of the wipe, the passive ring and a mode reset
    kGauges,      // both gauges and levels
    kChains,      // the chain timer and the break and escape chains
    kRegistry,    // the registry's four lists: every entry by kind and place, in order
    kGems,        // every gem with all its fields, its laser segments too
    kEffects,     // every effect with all its fields
    kDraws,       // the replay generator's draws in the frame: how many, and their maxima in order
    kCount
};

constexpr int kPlayGroups = static_cast<int>(PlayGroup::kCount);

// The group's name in messages, e.g. "player.pos".
const char* PlayGroupName(PlayGroup group);

struct PlayFingerprint {
    std::array<uint32_t, kPlayGroups> groups{};

    uint32_t& operator[](PlayGroup group) { return groups[static_cast<size_t>(group)]; }
    uint32_t operator[](PlayGroup group) const { return groups[static_cast<size_t>(group)]; }
    bool operator==(const PlayFingerprint&) const = default;
};

// The replay generator's draws in one frame: how many, and the hash of their maxima in order, each as its
// 4 bytes.
struct FrameDraws {
    uint64_t count = 0;
    kit::Fnv1a64 maxima;

    void Add(int max) {
        ++count;
        maxima.AddLittleEndian(static_cast<uint32_t>(max), 4);
    }
};

// The fingerprint of the play as its last frame left it, with the draws that frame made.
PlayFingerprint FingerprintPlay(const Drev& drev, const FrameDraws& draws);

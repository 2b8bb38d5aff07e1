// A bound on what a stretch of loading keeps in memory: the decoded pixels of pictures, the decoded samples
// of sound effects, and what music keeps to play from (its file's bytes, or a WAV file's decoded samples).
// The start-up holds one over all its loading, so data made to decode to gigabytes (many names for one
// large picture, long silent sounds) is refused load by load instead of exhausting memory.
#pragma once

#include <cstdint>

namespace kit {

// While a budget lives, LoadGraph, LoadSoundMem, LoadBGM and LoadMask refuse a load that would keep more than
// is left of it, telling what a load would keep from the file's header, before decoding, and logging that
// the budget refused it. One budget at a time: a budget ends the one in force, if any. Its end lifts the
// bound on pictures and sounds; masks, which the scenes load long after and free again, go on drawing on
// what it left until the masks are reset with the kit. A freed mask gives back what it took, and only to
// the budget it took it from: a mask loaded unbound, or under an earlier budget, gives nothing back.
class LoadBudget {
public:
    explicit LoadBudget(uint64_t bytes);
    ~LoadBudget();
    LoadBudget(const LoadBudget&) = delete;
    LoadBudget& operator=(const LoadBudget&) = delete;
};

// For tests: budgets made afterwards hold no more than bytes, so that small files can fill the start-up's
// budget; 0 lifts the cap.
void SetLoadBudgetCap(uint64_t bytes);

// For the loaders: what the budget in force has left (the most a uint64_t holds when none is in force), and
// taking what a load keeps (never more than is left).
uint64_t LoadBudgetLeft();
void ChargeLoadBudget(uint64_t bytes);
// The same for masks, whose charge is kept with the mask to give back exactly once when it is freed;
// LiftMaskBudget ends their bound.
struct MaskCharge {
    uint64_t budget = 0;  // which budget took the bytes; 0 for none
    uint64_t bytes = 0;
};
uint64_t MaskBudgetLeft();
MaskCharge ChargeMaskBudget(uint64_t bytes);
// Gives the bytes back if the budget that took them still binds the masks, and empties the charge.
void ReturnMaskBudget(MaskCharge& charge);
void LiftMaskBudget();

// Logs a load that failed: "<kind> file could not be loaded: <path>", or, refused by the budget, a line
// that says so.
void LogRefusedLoad(const char* kind, const char* path, bool overBudget);

}  // namespace kit

#include "kit/system/load_budget.h"

#include <algorithm>
#include <limits>

#include "kit/system/log.h"

namespace kit {
namespace {

constexpr uint64_t kUnbounded = std::numeric_limits<uint64_t>::max();

// Loading happens on the main thread only.
uint64_t g_size = kUnbounded;  // the last budget's size
uint64_t g_left = kUnbounded;  // what the last budget has left; unbounded when masks are not bound
bool g_inForce = false;        // the budget binds pictures and sounds too
uint64_t g_cap = 0;

void Take(uint64_t bytes) {
    if (g_left != kUnbounded) g_left -= std::min(bytes, g_left);
}

}  // namespace

LoadBudget::LoadBudget(uint64_t bytes) {
    g_size = g_left = g_cap == 0 ? bytes : std::min(bytes, g_cap);
    g_inForce = true;
}

LoadBudget::~LoadBudget() { g_inForce = false; }

void SetLoadBudgetCap(uint64_t bytes) { g_cap = bytes; }

uint64_t LoadBudgetLeft() { return g_inForce ? g_left : kUnbounded; }

void ChargeLoadBudget(uint64_t bytes) {
    if (g_inForce) Take(bytes);
}

uint64_t MaskBudgetLeft() { return g_left; }

void ChargeMaskBudget(uint64_t bytes) { Take(bytes); }

void ReturnMaskBudget(uint64_t bytes) {
    if (g_left != kUnbounded) g_left += std::min(g_size - g_left, bytes);
}

void LiftMaskBudget() {
    if (!g_inForce) g_left = kUnbounded;
}

void LogRefusedLoad(const char* kind, const char* path, bool overBudget) {
    AppLogAdd(overBudget ? "%s file not loaded: it would pass the memory budget for loading: %s\n"
                         : "%s file could not be loaded: %s\n",
              kind, path ? path : "(null)");
}

}  // namespace kit

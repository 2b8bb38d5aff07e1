#include "kit/system/load_budget.h"

#include <algorithm>
#include <limits>

namespace kit {
namespace {

constexpr uint64_t kUnbounded = std::numeric_limits<uint64_t>::max();

// Loading happens on the main thread only.
uint64_t g_left = kUnbounded;
uint64_t g_cap = 0;

}  // namespace

LoadBudget::LoadBudget(uint64_t bytes) { g_left = g_cap == 0 ? bytes : std::min(bytes, g_cap); }

LoadBudget::~LoadBudget() { g_left = kUnbounded; }

void SetLoadBudgetCap(uint64_t bytes) { g_cap = bytes; }

uint64_t LoadBudgetLeft() { return g_left; }

void ChargeLoadBudget(uint64_t bytes) {
    if (g_left != kUnbounded) g_left -= std::min(bytes, g_left);
}

}  // namespace kit

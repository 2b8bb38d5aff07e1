#include "kit/system/load_budget.h"

#include <algorithm>
#include <limits>

#include "kit/system/log.h"

namespace kit {
namespace {

constexpr uint64_t kUnbounded = std::numeric_limits<uint64_t>::max();

// Loading happens on the main thread only.
uint64_t g_left = kUnbounded;  // what the last budget has left; unbounded when masks are not bound
uint64_t g_budget = 0;         // counts the budgets made: names the last one in a mask's charge
bool g_inForce = false;        // the budget binds pictures and sounds too
uint64_t g_cap = 0;

// What is taken: all of bytes, or what is left if less; nothing while unbounded.
uint64_t Take(uint64_t bytes) {
    if (g_left == kUnbounded) return 0;
    const uint64_t taken = std::min(bytes, g_left);
    g_left -= taken;
    return taken;
}

}  // namespace

LoadBudget::LoadBudget(uint64_t bytes) {
    g_left = g_cap == 0 ? bytes : std::min(bytes, g_cap);
    ++g_budget;
    g_inForce = true;
}

LoadBudget::~LoadBudget() { g_inForce = false; }

void SetLoadBudgetCap(uint64_t bytes) { g_cap = bytes; }

uint64_t LoadBudgetLeft() { return g_inForce ? g_left : kUnbounded; }

void ChargeLoadBudget(uint64_t bytes) {
    if (g_inForce) Take(bytes);
}

uint64_t MaskBudgetLeft() { return g_left; }

MaskCharge ChargeMaskBudget(uint64_t bytes) {
    const uint64_t taken = Take(bytes);
    return taken == 0 ? MaskCharge{} : MaskCharge{g_budget, taken};
}

void ReturnMaskBudget(MaskCharge& charge) {
    if (charge.budget == g_budget && g_left != kUnbounded) g_left += charge.bytes;
    charge = MaskCharge{};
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

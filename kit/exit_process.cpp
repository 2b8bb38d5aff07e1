/*
 * Ends the process through std::exit, first calling the hook set by SetExitHook, if any, with the
 * same code.
 */
#include <cstdlib>

#include "kit/kit.h"

namespace kit {

namespace {

ExitHook& InstalledExitHook() {
    static ExitHook hook;
    return hook;
}

}  // namespace

void ExitProcess(int code) {
    if (ExitHook hook = InstalledExitHook()) hook(code);
    std::exit(code);
}

void SetExitHook(ExitHook hook) { InstalledExitHook() = std::move(hook); }

}  // namespace kit

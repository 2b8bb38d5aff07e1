// What the kit's set-up and frame calls share: the window settings asked for before KitInit and the state
// of the running kit. Inside the kit only.
#pragma once

#include "kit/backend/backend.h"

namespace kit::detail {

struct KitSession {
    bool started = false;       // KitInit succeeded and KitEnd has not run since
    bool windowClosed = false;  // the window was closed; stays so until the next KitInit
};

KitSession& Session();
WindowSettings& RequestedWindowSettings();

// Handles events while the window is in the background, until it is active again or closed.
void WaitWhileInactive(Backend& backend);

}  // namespace kit::detail

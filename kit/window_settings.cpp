/*
 * Keeps the window settings the game asks for and the session, each a function-local static made
 * on first use, with the calls that record a windowed flag and a title.
 */
#include "kit/kit.h"
#include "kit/kit_session.h"

namespace kit {

namespace detail {

WindowSettings& RequestedWindowSettings() {
    static WindowSettings settings;
    return settings;
}

KitSession& Session() {
    static KitSession session;
    return session;
}

}  // namespace detail

int ChangeWindowMode(int windowed) {
    detail::RequestedWindowSettings().windowed = windowed != 0;
    return 0;
}

int SetGraphMode(int width, int height, int colorBits, int /*refreshRate*/) {
    // Only the kit's fixed screen size at 32 bits is accepted. Nothing is changed either way, and
    // the refresh rate is ignored.
    return width == kScreenWidth && height == kScreenHeight && colorBits == 32 ? 0 : -1;
}

int SetMainWindowText(const char* text) {
    if (text == nullptr) return -1;
    detail::RequestedWindowSettings().title = text;
    return 0;
}

}  // namespace kit

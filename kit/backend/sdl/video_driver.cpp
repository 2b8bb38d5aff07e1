/*
 * Decides whether the video driver SDL started may be used: any other driver passes, while
 * offscreen and dummy pass only when the requested list names them.
 */
#include "kit/backend/sdl/video_driver.h"

#include <strings.h>

#include <string_view>

namespace kit {

namespace {

bool SameName(std::string_view a, std::string_view b) {
    // Lengths must match first, so strncasecmp compares whole names and "dummy" never matches
    // "dummy2".
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

bool IsStandIn(std::string_view driver) { return SameName(driver, "offscreen") || SameName(driver, "dummy"); }

bool Names(std::string_view list, std::string_view driver) {
    while (!list.empty()) {
        const size_t comma = list.find(',');
        if (SameName(list.substr(0, comma), driver)) return true;
        // The last entry has no comma; substr(0, npos) has already checked all that was left of
        // the list.
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

}  // namespace

bool VideoDriverUsable(const char* started, const char* requested) {
    if (started == nullptr) return false;
    return !IsStandIn(started) || (requested != nullptr && Names(requested, started));
}

}  // namespace kit

/*
 * Sleeps the calling thread for the given milliseconds; zero or less returns at once.
 */
#include "kit/system/sleep.h"

#include <chrono>
#include <thread>

namespace kit {

void Sleep(int milliseconds) {
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace kit

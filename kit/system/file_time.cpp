/*
 * Converts a moment given as Unix seconds and nanoseconds into a file time of 100-nanosecond ticks
 * counted from 1601, and turns a file time, cut to whole seconds, back into a Unix time that it
 * hands to LocalDateTimeAt.
 */
#include "kit/system/file_time.h"

namespace kit {
namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kSecondsFrom1601To1970 = 11'644'473'600;

}  // namespace

uint64_t FileTimeFromUnixTime(int64_t seconds, uint32_t nanoseconds) {
    if (seconds < -kSecondsFrom1601To1970) return 0;
    uint64_t since1601 = static_cast<uint64_t>(seconds + kSecondsFrom1601To1970);
    if (since1601 > (UINT64_MAX - kTicksPerSecond) / kTicksPerSecond) return UINT64_MAX;
    // Example: seconds 0 and nanoseconds 500 give 11,644,473,600 × 10,000,000 + 5 =
    // 116,444,736,000,000,005. The check above gives UINT64_MAX rather than letting the product
    // wrap.
    return since1601 * kTicksPerSecond + nanoseconds / 100;
}

DateTimeRecord FileTimeToDateData(uint64_t fileTime) {
    return LocalDateTimeAt(
        static_cast<std::time_t>(static_cast<int64_t>(fileTime / kTicksPerSecond) - kSecondsFrom1601To1970));
}

}  // namespace kit

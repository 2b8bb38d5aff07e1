/*
 * Checks the conversion from Unix seconds and nanoseconds to a count of tenths of microseconds
 * since 1601, which is clamped at zero, and the conversion from that count back to a calendar date
 * in whichever local zone is set.
 */
#include "kit/system/file_time.h"

#include <gtest/gtest.h>

#include "tests/kit/system/zone_guard.h"

namespace {

bool Same(const kit::DateTimeRecord& a, const kit::DateTimeRecord& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
           a.second == b.second;
}

TEST(FileTime, CountsTenthsOfMicrosecondsSince1601) {
    EXPECT_EQ(kit::FileTimeFromUnixTime(0, 0), 116444736000000000ull);
    // One second adds 10,000,000 ticks, and 999,999,999 ns adds 9,999,999 ticks because the last
    // partial tick is dropped.
    EXPECT_EQ(kit::FileTimeFromUnixTime(1, 999'999'999), 116444736000000000ull + 19'999'999);
    EXPECT_EQ(kit::FileTimeFromUnixTime(-11'644'473'600, 0), 0u);
    EXPECT_EQ(kit::FileTimeFromUnixTime(-11'644'473'601, 0), 0u);  // before 1601
}

TEST(FileTime, GivesTheLocalDateOfTheTimeZone) {
    uint64_t moment = kit::FileTimeFromUnixTime(1614834367, 0);  // 2021-03-04 05:06:07 UTC
    struct Case { const char* zone; kit::DateTimeRecord expected; };
    const Case cases[] = {
        {"UTC0", {2021, 3, 4, 5, 6, 7}},
        {"JST-9", {2021, 3, 4, 14, 6, 7}},
        {"EST5", {2021, 3, 4, 0, 6, 7}},
        {"HST10", {2021, 3, 3, 19, 6, 7}},  // the day before
    };
    // Each guard lasts for one pass of the loop, so every case sees only its own zone.
    for (const Case& c : cases) {
        ZoneGuard zone(c.zone);
        EXPECT_TRUE(Same(kit::FileTimeToDateData(moment), c.expected)) << c.zone;
    }
    ZoneGuard zone("UTC0");
    EXPECT_TRUE(Same(kit::FileTimeToDateData(0), {1601, 1, 1, 0, 0, 0}));
}

}  // namespace

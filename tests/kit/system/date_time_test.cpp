#include "kit/system/date_time.h"

#include <gtest/gtest.h>

#include <memory>

#include "kit/backend/null_backend.h"
#include "tests/kit/system/zone_guard.h"

namespace {

// The date a saved replay is named and listed by: each field from a known moment, across the ends of a
// month, a year and February (leap or not), in zones on both sides of UTC.
TEST(DateTime, TheLocalDateOfAMomentFollowsTheCalendarAndTheZone) {
    struct Case {
        const char* zone;
        std::time_t seconds;
        kit::DateTimeRecord expected;
    };
    const Case cases[] = {
        {"UTC0", 0, {1970, 1, 1, 0, 0, 0}},
        {"UTC0", -1, {1969, 12, 31, 23, 59, 59}},
        {"UTC0", 1675209599, {2023, 1, 31, 23, 59, 59}},
        {"UTC0", 1675209600, {2023, 2, 1, 0, 0, 0}},
        {"UTC0", 946684799, {1999, 12, 31, 23, 59, 59}},
        {"UTC0", 946684800, {2000, 1, 1, 0, 0, 0}},
        {"UTC0", 951868799, {2000, 2, 29, 23, 59, 59}},
        {"UTC0", 951868800, {2000, 3, 1, 0, 0, 0}},
        {"UTC0", 1709251199, {2024, 2, 29, 23, 59, 59}},
        {"UTC0", 4107542399, {2100, 2, 28, 23, 59, 59}},
        {"UTC0", 4107542400, {2100, 3, 1, 0, 0, 0}},  // 2100 has no leap day
        {"UTC0", 2147483648, {2038, 1, 19, 3, 14, 8}},
        {"JST-9", 1675209599, {2023, 2, 1, 8, 59, 59}},
        {"JST-9", 1735657200, {2025, 1, 1, 0, 0, 0}},
        {"JST-9", 951836399, {2000, 2, 29, 23, 59, 59}},
        {"EST5", 946684800, {1999, 12, 31, 19, 0, 0}},
        {"EST5", 951886800, {2000, 3, 1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        ZoneGuard zone(c.zone);
        const kit::DateTimeRecord d = kit::LocalDateTimeAt(c.seconds);
        EXPECT_EQ(d.year, c.expected.year) << c.zone << " " << c.seconds;
        EXPECT_EQ(d.month, c.expected.month) << c.zone << " " << c.seconds;
        EXPECT_EQ(d.day, c.expected.day) << c.zone << " " << c.seconds;
        EXPECT_EQ(d.hour, c.expected.hour) << c.zone << " " << c.seconds;
        EXPECT_EQ(d.minute, c.expected.minute) << c.zone << " " << c.seconds;
        EXPECT_EQ(d.second, c.expected.second) << c.zone << " " << c.seconds;
    }
}

// The game asks the date of the backend in force, whose clock the headless runs fix.
TEST(DateTime, TheDateIsTheBackendsAndNoRecordIsNoFault) {
    std::unique_ptr<kit::Backend> previous = kit::SetBackend(std::make_unique<kit::NullBackend>());
    kit::DateTimeRecord d{};
    kit::GetDateTime(&d);
    kit::GetDateTime(nullptr);
    kit::SetBackend(std::move(previous));
    EXPECT_EQ(d.year, 2000);
    EXPECT_EQ(d.month, 1);
    EXPECT_EQ(d.day, 1);
}

}  // namespace

// A local date and time as six integers: what the clock gives, what folder searches report and what replay
// files store.
#pragma once

#include <cstdint>
#include <ctime>

namespace kit {

struct DateTimeRecord {
    int32_t year = 0;    // four digits
    int32_t month = 0;   // 1..12
    int32_t day = 0;     // 1..31
    int32_t hour = 0;    // 0..23
    int32_t minute = 0;
    int32_t second = 0;
};

// The local date and time now (from the installed backend's clock).
void GetDateTime(DateTimeRecord* out);

// The date and time in the local time zone (TZ) of a moment in seconds since 1970-01-01 UTC; all zero when
// the moment has no local date.
DateTimeRecord LocalDateTimeAt(std::time_t seconds);

}  // namespace kit

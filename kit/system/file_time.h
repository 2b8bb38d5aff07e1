// File times as the kit keeps them: 100-nanosecond steps since 1601-01-01 00:00 UTC (the form archive
// files store), and their conversion to a local date.
#pragma once

#include <cstdint>

#include "kit/system/date_time.h"

namespace kit {

// The file time of a moment given in seconds (and nanoseconds) since 1970-01-01 UTC; 0 before 1601.
uint64_t FileTimeFromUnixTime(int64_t seconds, uint32_t nanoseconds);

// The local date and time of a file time (the day of the week dropped); all zero when it has none.
DateTimeRecord FileTimeToDateData(uint64_t fileTime);

}  // namespace kit

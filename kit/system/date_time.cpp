/*
 * Reads the clock through the backend, and converts a time_t with localtime_r, turning tm's
 * years-since-1900 and 0-based months into plain values.
 */
#include "kit/system/date_time.h"

#include "kit/backend/backend.h"

namespace kit {

void GetDateTime(DateTimeRecord* out) {
    if (out) *out = GetBackend().LocalDateTime();
}

DateTimeRecord LocalDateTimeAt(std::time_t seconds) {
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return DateTimeRecord{};
    return DateTimeRecord{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                          local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace kit

#include "kit/system/date_time.h"

#include "kit/backend/backend.h"

namespace kit {

void GetDateTime(DateTimeRecord* out) {
    if (out) *out = GetBackend().LocalDateTime();
}

}  // namespace kit

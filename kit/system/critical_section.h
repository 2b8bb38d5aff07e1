// The one lock of the archive file system around opening and closing. It is re-entrant: the thread that
// holds it may take it again.
#pragma once

#include <mutex>

namespace kit {

using CriticalSection = std::recursive_mutex;
using CriticalSectionLock = std::lock_guard<CriticalSection>;

}  // namespace kit

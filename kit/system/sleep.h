// Waits on the calling thread.
#pragma once

namespace kit {

// Gives up the thread for about the given number of milliseconds (none for 0 or less).
void Sleep(int milliseconds);

}  // namespace kit

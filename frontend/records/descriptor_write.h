// Writing through an open file descriptor until every byte is down, and closing with the data on the disk:
// the two steps every save of the player's files ends with.
#pragma once

#include <cstdint>
#include <span>

// Writes all of bytes, going on after a short write or an interrupted one; false (errno set, ENOSPC where
// the system took nothing and named no fault) when not every byte was written.
bool WriteAll(int fd, std::span<const uint8_t> bytes);

// Syncs and closes fd; false when the data did not reach the disk. The descriptor is closed either way.
bool SyncAndClose(int fd);

// The packer's side of packed entries (archive/packed_data.h): a hash-chain match finder with one step of
// lazy matching. A copy is written only where it takes fewer bytes than the literals it replaces. The output
// depends on the input alone, so packing the same data twice gives the same bytes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// The whole packed entry (head and tokens) of data, which must be shorter than 4 GiB.
std::vector<uint8_t> PackArchiveData(std::span<const uint8_t> data);

// The CRC-32 of IEEE 802.3 (as zlib and PNG compute it), over the records of the journal.
// Internal to the journal room.
#pragma once

#include <cstddef>
#include <cstdint>

// The CRC-32 of size bytes at data.
std::uint32_t crc32Of(const void* data, std::size_t size);

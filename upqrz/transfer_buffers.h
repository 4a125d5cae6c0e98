// Transfer buffers between the archive, the expander and the extracted file,
// and the exact reads and writes with their error exits.
#pragma once

#include <cstddef>
#include <cstdint>

#include "unpack_session.h"

namespace qrz {

inline constexpr std::uint16_t kLargestTransferBuffer = 0xFFE0;  // 65504
inline constexpr std::uint16_t kSmallestTransferBuffer = 16;

// Where transfer buffers come from; replaceable so that a run with little
// memory can be reproduced.
using BufferAllocator = void* (*)(std::size_t size);
void setBufferAllocator(BufferAllocator allocator);  // nullptr: the heap

// The largest buffer among 65504, 32768, 16384, ... 16 bytes that can be
// reserved; its size goes to `size`. "Out of memory" below 16 bytes.
std::uint8_t* allocateTransferBuffer(std::uint16_t& size);

// Reads exactly `count` bytes of the archive, or ends with "Read error".
void readExactly(UnpackSession& session, void* buffer, std::size_t count);

}  // namespace qrz

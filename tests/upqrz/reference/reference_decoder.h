// The decoder of the code streams written out step by step, with no speed-up
// at all: the yardstick that expandStream must agree with on any stream,
// sound or damaged (bytes and outcome). It keeps the expander's two sound
// behaviours: tables zero-filled per member, and a code that needs bits
// beyond the end of the stream ends it as truncated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qrz::test {

struct ReferenceExpansion {
  int result = 99;  // kExpandDone, kExpandOverflow or kExpandTruncated
  std::vector<std::uint8_t> output;
};

ReferenceExpansion referenceExpand(const std::uint8_t* stream, std::size_t size);

}  // namespace qrz::test

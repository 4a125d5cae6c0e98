// One part of a member's input coded on its own, starting from a fresh
// table: the producer of lzw_encoder.h without the end or clear code that
// follows the part, since only the one who joins the parts knows whether
// another follows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "lzw_encoder.h"

namespace qrz::pk {

struct CodedPart {
  std::vector<std::uint8_t> bytes;  // the codes; the last byte padded with zero bits
  std::uint64_t bits = 0;           // without the padding
  int closingWidth = 0;             // the width the end or clear code after them takes
  StreamFacts facts;
};

// Where a part is coded, kept from part to part so that coding one takes
// no new memory.
struct PartBuffers {
  CodedPart best;
  CodedPart trial;  // another way of the tight way
};

// Codes `size` (at least 1) bytes at `data` into `buffers`: the smallest of
// the ways the options ask for. `checksOnThread`: the fresh side of the
// ratio checks on a thread of its own (for a member coded in one part,
// while other cores are idle); the codes are the same either way.
const CodedPart& codePart(const std::uint8_t* data, std::size_t size, const EncoderOptions& options,
                          bool checksOnThread, PartBuffers& buffers);

}  // namespace qrz::pk

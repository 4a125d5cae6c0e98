// LZW expansion of one member's code stream: codes of 9 to 14 bits, most
// significant bit first, 256 = clear, 257 = end, 258 and up table entries.
//
// Format notes:
// - The accumulator is refilled a byte at a time while it holds 24 bits or
//   fewer, so up to three bytes past the end code are read but never used.
// - The decoder is one table entry behind the producer: it widens when its
//   own nextCode becomes codeLimit - 1 (511, 1023, 2047, 4095, 8191).
// - Once nextCode reaches 16383 the table is frozen until a clear code.
// - The code after the start or a clear is sent as a byte with no entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace qrz {

inline constexpr std::size_t kTableEntries = 16411;
inline constexpr std::size_t kDecodeStackSize = 4000;
inline constexpr std::uint32_t kClearCode = 256;
inline constexpr std::uint32_t kEndCode = 257;
inline constexpr std::uint32_t kFirstFreeCode = 258;
inline constexpr std::uint32_t kLastTableCode = 16382;  // last entry ever made
inline constexpr int kMinCodeWidth = 9;
inline constexpr int kMaxCodeWidth = 14;

struct ExpansionTables {
  std::uint16_t* prefixTable = nullptr;
  std::uint8_t* suffixTable = nullptr;
  std::uint8_t* decodeStack = nullptr;
};

// Reserves whatever is not reserved yet (the stack only when asked for).
// On failure everything reserved by this call is released again.
bool reserveExpansionTables(ExpansionTables& tables, bool withStack);
void releaseExpansionTables(ExpansionTables& tables);

// Results of expandStream.
inline constexpr int kExpandDone = 0;        // end code met
inline constexpr int kExpandOverflow = -1;   // a string would pass 4000 bytes
inline constexpr int kExpandTruncated = -2;  // a code lies past the end of input

namespace detail {

// Bit reader over a byte source that answers 0..255, or -1 at end of input.
// Past the end it reads FF bytes, as the look-ahead needs, but remembers how
// many of the held bits are real so that a code made of invented bits is
// noticed.
template <class Source>
class CodeReader {
 public:
  explicit CodeReader(Source& source) : source_(source) {}

  // Returns the next code, or -1 when it needs bits beyond the input.
  int readCode(int width) {
    while (bitCount_ <= 24) {
      int b = source_();
      if (b < 0) {
        b = 0xFF;
      } else {
        realBits_ += 8;
      }
      accumulator_ |= static_cast<std::uint32_t>(b & 0xFF) << (24 - bitCount_);
      bitCount_ += 8;
    }
    std::uint32_t code = accumulator_ >> (32 - width);
    accumulator_ <<= width;
    bitCount_ -= width;
    if (realBits_ < width) return -1;
    realBits_ -= width;
    return static_cast<int>(code);
  }

 private:
  Source& source_;
  std::uint32_t accumulator_ = 0;  // oldest bit in the most significant place
  int bitCount_ = 0;               // valid bits held
  int realBits_ = 0;               // of those, bits that came from the input
};

}  // namespace detail

// Stores the string of `code` into the stack from `depth` on, last byte first.
// Returns the new depth, or 0 when the string would not fit.
inline std::size_t unwindString(const ExpansionTables& tables, std::uint32_t code,
                                std::size_t depth) {
  std::uint8_t* stack = tables.decodeStack;
  while (code >= kFirstFreeCode) {
    if (depth == kDecodeStackSize) return 0;
    stack[depth++] = tables.suffixTable[code];
    code = tables.prefixTable[code];
  }
  if (depth == kDecodeStackSize) return 0;
  stack[depth++] = static_cast<std::uint8_t>(code);
  return depth;
}

// Expands one code stream from `source` (int(), 0..255 or -1 at end) into
// `sink` (void(std::uint8_t)). The tables are zero-filled first, so a damaged
// stream that refers to an entry never made in this member reads zeros and
// always expands to the same bytes.
template <class Source, class Sink>
int expandStream(ExpansionTables& tables, Source&& source, Sink&& sink) {
  std::memset(tables.prefixTable, 0, kTableEntries * sizeof tables.prefixTable[0]);
  std::memset(tables.suffixTable, 0, kTableEntries);
  detail::CodeReader<std::remove_reference_t<Source>> reader(source);
  std::uint16_t* const prefix = tables.prefixTable;
  std::uint8_t* const suffix = tables.suffixTable;
  const std::uint8_t* const stack = tables.decodeStack;

  for (;;) {  // once per start or clear code
    std::uint32_t nextCode = kFirstFreeCode;
    int codeWidth = kMinCodeWidth;
    std::uint32_t codeLimit = 1u << kMinCodeWidth;

    int code = reader.readCode(codeWidth);
    if (code < 0) return kExpandTruncated;
    std::uint32_t previous = static_cast<std::uint32_t>(code);
    std::uint8_t firstByte = static_cast<std::uint8_t>(code);
    sink(firstByte);

    for (;;) {
      code = reader.readCode(codeWidth);
      if (code < 0) return kExpandTruncated;
      const std::uint32_t c = static_cast<std::uint32_t>(code);
      if (c == kEndCode) return kExpandDone;
      if (c == kClearCode) break;

      std::size_t depth;
      if (c < nextCode) {
        depth = unwindString(tables, c, 0);
      } else {
        // A code not yet in the table: the previous string plus its own
        // first byte, which sits at the bottom of the stack.
        tables.decodeStack[0] = firstByte;
        depth = unwindString(tables, previous, 1);
      }
      if (depth == 0) return kExpandOverflow;

      firstByte = stack[depth - 1];
      while (depth > 0) sink(stack[--depth]);

      if (nextCode <= kLastTableCode) {
        prefix[nextCode] = static_cast<std::uint16_t>(previous);
        suffix[nextCode] = firstByte;
        ++nextCode;
        if (nextCode == codeLimit - 1 && codeWidth != kMaxCodeWidth) {
          ++codeWidth;
          codeLimit <<= 1;
        }
      }
      previous = c;
    }
  }
}

}  // namespace qrz

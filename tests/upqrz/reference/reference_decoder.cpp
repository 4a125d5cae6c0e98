/*
 * Expands a code stream the plain way, one bit and one table link at a time, as the result to
 * compare the expander with. The outer loop restarts at 9 bits after each clear code; the inner
 * loop sends strings and makes entries. Tables are zeroed once per call, not at a clear, so older
 * entries stay readable.
 */
#include "reference_decoder.h"

#include "expander.h"

namespace qrz::test {

ReferenceExpansion referenceExpand(const std::uint8_t* stream, std::size_t size) {
  std::vector<std::uint16_t> prefix(kTableEntries, 0);
  std::vector<std::uint8_t> suffix(kTableEntries, 0);
  std::vector<std::uint8_t> stack;
  ReferenceExpansion e;
  std::size_t bitPosition = 0;
  auto readCode = [&](int width, std::uint32_t& code) {
    if (bitPosition + static_cast<std::size_t>(width) > size * 8) return false;
    code = 0;
    for (int i = 0; i < width; ++i, ++bitPosition) {
      code = (code << 1) | ((stream[bitPosition / 8] >> (7 - bitPosition % 8)) & 1u);
    }
    return true;
  };
  // Pushes the last byte first, so the stack is sent in reverse. The size check also ends a chain
  // that loops back on itself.
  auto unwind = [&](std::uint32_t code) {
    while (code >= 258) {
      if (stack.size() == kDecodeStackSize) return false;
      stack.push_back(suffix[code]);
      code = prefix[code];
    }
    if (stack.size() == kDecodeStackSize) return false;
    stack.push_back(static_cast<std::uint8_t>(code));
    return true;
  };
  for (;;) {
    std::uint32_t nextCode = 258, codeLimit = 512;
    int codeWidth = 9;
    std::uint32_t code;
    if (!readCode(codeWidth, code)) return e.result = kExpandTruncated, e;
    std::uint32_t previous = code;
    std::uint8_t firstByte = static_cast<std::uint8_t>(code);
    e.output.push_back(firstByte);
    for (;;) {
      if (!readCode(codeWidth, code)) return e.result = kExpandTruncated, e;
      if (code == 257) return e.result = kExpandDone, e;
      if (code == 256) break;
      stack.clear();
      bool fits;
      if (code < nextCode) {
        fits = unwind(code);
      } else {
        stack.push_back(firstByte);
        fits = unwind(previous);
      }
      if (!fits) return e.result = kExpandOverflow, e;
      firstByte = stack.back();
      e.output.insert(e.output.end(), stack.rbegin(), stack.rend());
      if (nextCode <= 16382) {
        prefix[nextCode] = static_cast<std::uint16_t>(previous);
        suffix[nextCode] = firstByte;
        ++nextCode;
        if (nextCode == codeLimit - 1 && codeWidth != 14) {
          ++codeWidth;
          codeLimit <<= 1;
        }
      }
      // Keeps the code as read, even one beyond nextCode, so the next entry's prefix may be an
      // entry never written.
      previous = code;
    }
  }
}

}  // namespace qrz::test

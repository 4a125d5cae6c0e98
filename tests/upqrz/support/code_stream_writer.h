// Hand-built code streams for the expander's tests: codes of any width,
// packed most significant bit first, the last byte padded with zero bits.
// ProducerCodeWriter also keeps the producer's width rule, so a test can
// write codes by value and leave the widths to it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qrz::test {

class CodeStreamWriter {
 public:
  // Appends `code` as `width` bits.
  CodeStreamWriter& put(std::uint32_t code, int width);
  // The bytes so far, the last one padded with zero bits.
  std::vector<std::uint8_t> bytes() const;
  std::size_t bitCount() const { return bitCount_; }

 private:
  std::vector<std::uint8_t> bytes_;  // whole bytes
  std::uint32_t pending_ = 0;        // the low pendingBits_ bits not yet a byte
  int pendingBits_ = 0;
  std::size_t bitCount_ = 0;
};

// Writes codes at the width the decoder will read them with: the producer's
// rule of the format, including the decoder's extra entry before an end or
// clear code.
class ProducerCodeWriter {
 public:
  // A data code (a byte code, or a table code the test knows to be valid).
  ProducerCodeWriter& code(std::uint32_t value);
  ProducerCodeWriter& clear();
  ProducerCodeWriter& end();
  // Any code at the current width, without touching the table count (for
  // damaged streams).
  ProducerCodeWriter& raw(std::uint32_t value);

  int width() const { return width_; }
  std::uint32_t nextCode() const { return nextCode_; }
  std::vector<std::uint8_t> bytes() const { return writer_.bytes(); }

 private:
  void advance();

  CodeStreamWriter writer_;
  std::uint32_t nextCode_ = 258;  // the producer's next free code
  int width_ = 9;
};

}  // namespace qrz::test

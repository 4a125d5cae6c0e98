// Codes packed most significant bit first, as the expander reads them; the
// last byte is padded with zero bits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qrz::pk {

class BitWriter {
 public:
  explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}

  void put(std::uint32_t code, int width) {
    accumulator_ = (accumulator_ << width) | code;
    bitCount_ += width;
    while (bitCount_ >= 8) {
      bitCount_ -= 8;
      out_.push_back(static_cast<std::uint8_t>(accumulator_ >> bitCount_));
    }
    bitsWritten_ += static_cast<std::uint64_t>(width);
  }

  // Pads the last byte; nothing may be put after it.
  void finish() {
    if (bitCount_ > 0) out_.push_back(static_cast<std::uint8_t>(accumulator_ << (8 - bitCount_)));
    bitCount_ = 0;
  }

  std::uint64_t bitsWritten() const { return bitsWritten_; }

  // Appends the first `bits` bits of `bytes`, most significant bit first;
  // whole bytes at once when the stream is at a byte boundary.
  void append(const std::vector<std::uint8_t>& bytes, std::uint64_t bits) {
    const std::size_t whole = static_cast<std::size_t>(bits / 8);
    if (bitCount_ == 0) {
      out_.insert(out_.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(whole));
      bitsWritten_ += 8 * static_cast<std::uint64_t>(whole);
    } else {
      for (std::size_t i = 0; i < whole; ++i) put(bytes[i], 8);
    }
    const int rest = static_cast<int>(bits % 8);
    if (rest > 0) put(static_cast<std::uint32_t>(bytes[whole] >> (8 - rest)), rest);
  }

 private:
  std::vector<std::uint8_t>& out_;  // whole bytes only; the bits of a byte begun wait in the accumulator
  std::uint64_t accumulator_ = 0;   // only the low bitCount_ bits are pending
  int bitCount_ = 0;
  std::uint64_t bitsWritten_ = 0;
};

}  // namespace qrz::pk

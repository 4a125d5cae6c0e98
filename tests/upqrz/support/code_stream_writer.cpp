#include "support/code_stream_writer.h"

namespace qrz::test {

CodeStreamWriter& CodeStreamWriter::put(std::uint32_t code, int width) {
  for (int bit = width - 1; bit >= 0; --bit) {
    pending_ = (pending_ << 1) | ((code >> bit) & 1u);
    if (++pendingBits_ == 8) {
      bytes_.push_back(static_cast<std::uint8_t>(pending_));
      pending_ = 0;
      pendingBits_ = 0;
    }
  }
  bitCount_ += static_cast<std::size_t>(width);
  return *this;
}

std::vector<std::uint8_t> CodeStreamWriter::bytes() const {
  std::vector<std::uint8_t> out = bytes_;
  if (pendingBits_ > 0) out.push_back(static_cast<std::uint8_t>(pending_ << (8 - pendingBits_)));
  return out;
}

// The producer widens when its next free code reaches 512, 1024, 2048, 4096
// or 8192; entries stop at 16382.
void ProducerCodeWriter::advance() {
  if (nextCode_ > 16382) return;
  ++nextCode_;
  if (nextCode_ == (1u << width_) && width_ < 14) ++width_;
}

ProducerCodeWriter& ProducerCodeWriter::code(std::uint32_t value) {
  writer_.put(value, width_);
  // The producer adds its entry once it knows the next byte; counting it
  // here, after the code, gives the width of the next code. After the last
  // code before an end or clear code, the count stands for the entry the
  // decoder makes on reading that code, which the producer never makes.
  // (After the first code of a stretch the decoder makes no entry, but the
  // decoder is then one entry behind, which comes to the same width.)
  advance();
  return *this;
}

ProducerCodeWriter& ProducerCodeWriter::raw(std::uint32_t value) {
  writer_.put(value, width_);
  return *this;
}

ProducerCodeWriter& ProducerCodeWriter::clear() {
  writer_.put(256, width_);
  nextCode_ = 258;
  width_ = 9;
  return *this;
}

ProducerCodeWriter& ProducerCodeWriter::end() {
  writer_.put(257, width_);
  return *this;
}

}  // namespace qrz::test

// The code readers of the expander: codes of 9 to 14 bits, most significant
// bit first, from a byte source or from a source that lends its input a
// block at a time. Past the end of the input the byte reader reads FF bytes,
// as its look-ahead needs, and counts how many of the held bits came from
// the input, so that a code made of invented bits is noticed; the block
// reader, which needs no look-ahead, notices a code the input cannot fill.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace qrz {

// A source may, instead of one byte per call (int(): 0..255, or -1 at the end
// of the input), lend its input a block at a time:
//   bool(const std::uint8_t*& begin, const std::uint8_t*& end)
// sets [begin, end) to the next bytes (at least one) and answers true, or
// answers false at the end of the input. The bytes stay readable until the
// next call; the expander reads ahead in a block as far as it likes, since
// nothing after the end code is ever interpreted.
template <class Source>
inline constexpr bool kLendsBlocks =
    std::is_invocable_r_v<bool, Source&, const std::uint8_t*&, const std::uint8_t*&>;

namespace detail {

// Over a byte source: refills its 32-bit accumulator a byte at a time while
// it holds 24 bits or fewer, so it takes at most three bytes past the last
// one it needs.
template <class Source>
class ByteCodeReader {
 public:
  explicit ByteCodeReader(Source& source) : source_(&source) {}

  // Returns the next code of `width` bits, or -1 when it needs bits beyond
  // the end of the input.
  int readCode(int width) {
    ready(width);
    return takeCode(width);
  }

  // The two halves of readCode, for a loop that leaves to refill (see
  // BlockCodeReader): this one refills in place, and always answers true.
  bool ready(int /*width*/) {
    while (bitCount_ <= 24) {  // refill to 25..32 bits, a byte at a time
      const int b = (*source_)();
      std::uint32_t byte = static_cast<std::uint32_t>(b) & 0xFF;
      if (b < 0) {
        byte = 0xFF;
        invented_ += 8;
      }
      accumulator_ |= byte << (24 - bitCount_);
      bitCount_ += 8;
    }
    return true;
  }
  bool refill(int width) { return ready(width); }
  int takeCode(int width) {
    const std::uint32_t code = accumulator_ >> (32 - width);
    accumulator_ <<= width;
    bitCount_ -= width;
    // Invented bits are the newest, the lowest of those held: the code took
    // some of them when fewer bits are left than were invented.
    if (invented_ > bitCount_) return -1;
    return static_cast<int>(code);
  }

 private:
  Source* source_;  // a pointer, so that a reader can be copied back
  std::uint32_t accumulator_ = 0;  // oldest bit in the most significant place
  int bitCount_ = 0;               // valid bits held
  int invented_ = 0;               // of those, bits read past the end of input
};

// Over a block source: a 64-bit accumulator refilled with one unaligned
// 8-byte load for four codes or more while the block has 8 bytes left, and a
// byte at a time across the ends of blocks and at the end of the input. It
// holds only bits of the input: a code that needs more than the input has
// left is -1, as the byte reader's code of invented bits is.
template <class Source>
class BlockCodeReader {
 public:
  explicit BlockCodeReader(Source& source) : source_(&source) {}

  int readCode(int width) {
    if (!ready(width) && !refill(width)) return -1;
    return takeCode(width);
  }

  // The parts of readCode for a loop that calls nothing: ready() answers
  // whether `width` bits are held, after the fast refill if need be, and
  // never calls the source; when it answers false, the loop leaves and
  // calls refill(), which may (false: the input cannot fill `width` bits).
  // takeCode() then takes the code, never -1.
  bool ready(int width) {
    if (bitCount_ >= width) return true;
    if (end_ - next_ < 8) return false;
    // The fast refill ORs in all 64 bits of the load but counts only the
    // whole bytes among them; the bits of the next byte that it leaves
    // below the held ones are that byte's own, so ORing it in again later
    // changes nothing.
    accumulator_ |= loadBigEndian64(next_) >> bitCount_;
    const int bytes = (63 - bitCount_) >> 3;
    next_ += bytes;
    bitCount_ += bytes * 8;
    return true;
  }

  // Adds whole bytes until 56 bits or more are held, or the input ends;
  // false when even then fewer than `width` are held.
  bool refill(int width) {
    while (bitCount_ <= 56 && (next_ != end_ || (!atEnd_ && nextBlock()))) {
      accumulator_ |= static_cast<std::uint64_t>(*next_++) << (56 - bitCount_);
      bitCount_ += 8;
    }
    return bitCount_ >= width;
  }

  int takeCode(int width) {
    const std::uint32_t code = static_cast<std::uint32_t>(accumulator_ >> (64 - width));
    accumulator_ <<= width;
    bitCount_ -= width;
    return static_cast<int>(code);
  }

 private:

  bool nextBlock() {
    if ((*source_)(next_, end_)) return true;
    atEnd_ = true;
    next_ = end_ = nullptr;
    return false;
  }

  static std::uint64_t loadBigEndian64(const std::uint8_t* p) {
    std::uint64_t value;
    std::memcpy(&value, p, sizeof value);
    if constexpr (std::endian::native == std::endian::little) value = __builtin_bswap64(value);
    return value;
  }

  Source* source_;  // a pointer, so that a reader can be copied back
  const std::uint8_t* next_ = nullptr;  // the rest of the block lent last
  const std::uint8_t* end_ = nullptr;
  bool atEnd_ = false;
  std::uint64_t accumulator_ = 0;  // oldest bit in the most significant place
  int bitCount_ = 0;               // valid bits held
};

template <class Source>
using CodeReaderFor = std::conditional_t<kLendsBlocks<Source>, BlockCodeReader<Source>, ByteCodeReader<Source>>;

}  // namespace detail
}  // namespace qrz

#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace qrz::pk {

// Which short strings the producer's table (lzw_encoder.cpp) may hold, for
// its look-ahead:
// a bit per hash of each entry's string of 3 to 8 bytes, set as the entry
// is made. A clear bit proves the table has no such string, so a prefix
// whose following match would have to be at least that long to win is not
// walked at all (most are not: on 64 MB of C headers four fifths of the
// prefixes weighed were skipped, on programs nine tenths). The producer
// notes only the entries it keeps, not a ratio check's, which are taken
// out again.
class ShortStrings {
 public:
  static constexpr std::size_t kShortest = 3;
  static constexpr std::size_t kLongest = 8;

  ShortStrings() { clear(); }
  void clear() { bits_.fill(0); }

  // The `length` bytes at `at`; `room` bytes from `at` on may be read, at
  // least `length`, and a string is the same whatever its room.
  void add(const std::uint8_t* at, std::size_t length, std::size_t room) {
    const std::uint32_t bit = bitOf(at, length, room);
    bits_[bit / 64] |= std::uint64_t{1} << (bit % 64);
  }
  bool mayHold(const std::uint8_t* at, std::size_t length, std::size_t room) const {
    const std::uint32_t bit = bitOf(at, length, room);
    return (bits_[bit / 64] >> (bit % 64)) & 1;
  }

 private:
  static constexpr int kBitsLog = 17;  // 16 KB, for the 16125 entries a table holds at most

  static std::uint32_t bitOf(const std::uint8_t* at, std::size_t length, std::size_t room) {
    std::uint64_t value = 0;
    if (std::endian::native == std::endian::little && room >= 8) {
      std::memcpy(&value, at, 8);
      value &= ~std::uint64_t{0} >> (64 - 8 * length);
    } else {
      for (std::size_t i = 0; i < length; ++i) value |= std::uint64_t{at[i]} << (8 * i);
    }
    return static_cast<std::uint32_t>(((value + length) * 0x9E3779B97F4A7C15u) >> (64 - kBitsLog));
  }

  std::array<std::uint64_t, (std::size_t{1} << kBitsLog) / 64> bits_;
};

}  // namespace qrz::pk

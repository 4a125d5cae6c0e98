// The look-ahead's filter of the table's short strings: a string noted is
// found again wherever the same bytes stand, also within the last bytes of
// the input, where fewer than a word's bytes may be read.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "short_strings.h"

namespace qrz::pk {
namespace {

using Bytes = std::vector<std::uint8_t>;

const Bytes kText = {'t', 'h', 'e', ' ', 'q', 'u', 'i', 'c', 'k', ' ', 'b', 'r', 'o', 'w', 'n', ' ', 'f', 'o', 'x'};

// The first `length` bytes of kText at the very end of a buffer, which may
// be read no further.
Bytes endingWith(std::size_t length) {
  Bytes buffer = {'x', 'y', 'z'};
  buffer.insert(buffer.end(), kText.begin(), kText.begin() + static_cast<std::ptrdiff_t>(length));
  return buffer;
}

TEST(ShortStrings, AStringIsTheSameWhateverItsRoom) {
  for (std::size_t length = ShortStrings::kShortest; length <= ShortStrings::kLongest; ++length) {
    const Bytes tail = endingWith(length);
    const std::uint8_t* atEnd = tail.data() + tail.size() - length;
    ShortStrings noted;
    noted.add(kText.data(), length, kText.size());
    EXPECT_TRUE(noted.mayHold(atEnd, length, length)) << length << " bytes, noted with room";
    ShortStrings notedAtEnd;
    notedAtEnd.add(atEnd, length, length);
    EXPECT_TRUE(notedAtEnd.mayHold(kText.data(), length, kText.size())) << length << " bytes, noted at the end";
  }
}

TEST(ShortStrings, OnlyTheBytesOfTheStringCount) {
  // The bytes after a string are no part of it: "the q" is held after
  // "the quick" only as its first five bytes.
  ShortStrings noted;
  noted.add(kText.data(), 5, kText.size());
  const Bytes other = {'t', 'h', 'e', ' ', 'q', 'X', 'Y', 'Z', 'W', 'V'};
  EXPECT_TRUE(noted.mayHold(other.data(), 5, other.size()));
  EXPECT_FALSE(noted.mayHold(kText.data(), 6, kText.size()));
  EXPECT_FALSE(noted.mayHold(kText.data(), 4, kText.size()));
  EXPECT_FALSE(noted.mayHold(kText.data() + 1, 5, kText.size() - 1));
  noted.clear();
  EXPECT_FALSE(noted.mayHold(kText.data(), 5, kText.size()));
}

}  // namespace
}  // namespace qrz::pk

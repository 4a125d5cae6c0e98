/*
 * Checks the byte layout of an entry record, the bound on its name and the order of the signature
 * bytes, working on raw arrays without an archive file.
 */
#include "archive_format.h"

#include <gtest/gtest.h>

#include <cstring>

namespace qrz {
namespace {

TEST(ArchiveFormat, EntryRoundTripsThroughItsRecord) {
  ArchiveEntry entry;
  std::strcpy(entry.name, "README.TXT");
  entry.attribute = 0xA5;
  entry.time = 0x6DAF;
  entry.date = 0x1C65;
  // All bytes of size and base differ, so a swapped or shifted one shows: size is stored from
  // offset 18 as EF CD AB 89, base from 22 as 67 45 23 01.
  entry.size = 0x89ABCDEF;
  entry.base = 0x01234567;
  std::uint8_t record[kEntrySize];
  encodeEntry(entry, record);
  EXPECT_EQ(record[13], 0xA5);
  EXPECT_EQ(record[18], 0xEF);  // little-endian size
  EXPECT_EQ(record[25], 0x01);  // little-endian base, last byte
  ArchiveEntry back = decodeEntry(record);
  EXPECT_STREQ(back.name, "README.TXT");
  EXPECT_EQ(back.attribute, entry.attribute);
  EXPECT_EQ(back.time, entry.time);
  EXPECT_EQ(back.date, entry.date);
  EXPECT_EQ(back.size, entry.size);
  EXPECT_EQ(back.base, entry.base);
}

TEST(ArchiveFormat, NameWithoutNulStopsBeforeTheAttribute) {
  std::uint8_t record[kEntrySize];
  std::memset(record, 'A', kNameFieldSize);
  // This is the attribute's offset; a name read on into it would exceed kMaxNameLength.
  record[13] = 'Z';
  ArchiveEntry entry = decodeEntry(record);
  EXPECT_EQ(std::strlen(entry.name), kMaxNameLength);
}

TEST(ArchiveFormat, SignatureIsCheckedInItsByteOrder) {
  const std::uint8_t good[4] = {0x28, 0x16, 0x27, 0x93};
  const std::uint8_t reversed[4] = {0x93, 0x27, 0x16, 0x28};
  EXPECT_TRUE(hasSignature(good));
  EXPECT_FALSE(hasSignature(reversed));
}

}  // namespace
}  // namespace qrz

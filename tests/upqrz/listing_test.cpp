/*
 * Checks the text the archive listing prints: the fixed-column member line, the masking of
 * unprintable name bytes and the list of attribute values. Entries are built in memory, so no
 * archive is read. Expected strings are compared whole, which makes each space and newline part of
 * the test.
 */
#include "listing.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "support/archive_builder.h"

namespace qrz {
namespace {

ArchiveEntry entryOf(const char* name, std::uint32_t size, std::uint16_t date, std::uint16_t time,
                     std::uint8_t attribute, std::uint32_t base = 0) {
  ArchiveEntry e;
  std::snprintf(e.name, sizeof e.name, "%s", name);
  e.size = size;
  e.date = date;
  e.time = time;
  e.attribute = attribute;
  e.base = base;
  return e;
}

TEST(Listing, LineFormat) {
  using test::dosDate;
  using test::dosTime;
  // Years print as 80 plus the years since 1980 and do not wrap at 100, so 2001 shows as 101. DOS
  // times hold seconds in steps of two, so 59 shows as 58.
  struct Case {
    ArchiveEntry entry;
    bool withBase;
    const char* expected;
  } cases[] = {
      {entryOf("README.TXT", 1234, dosDate(1994, 3, 5), dosTime(13, 45, 30), 1), false,
       "README.TXT       1234 94/03/05 13:45:30 (01)\n"},
      {entryOf("NEW.DAT", 7, dosDate(2001, 12, 31), dosTime(9, 5, 59), 0xAB), false,
       "NEW.DAT             7 101/12/31  9:05:58 (AB)\n"},
      {entryOf("X", 0, 0, 0, 0, 0x1234abcd), true,
       "X                   0 80/00/00  0:00:00 (00) base=1234ABCD\n"},
      // Sizes are shown as signed numbers, as the listing always did.
      {entryOf("BIG", 0xFFFFFFFF, 0, 0, 0), false,
       "BIG                -1 80/00/00  0:00:00 (00)\n"},
      {entryOf("TWELVECHARSX", 12345678, 0, 0, 0), false,
       "TWELVECHARSX 12345678 80/00/00  0:00:00 (00)\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatListingLine(c.entry, c.withBase), c.expected);
  }
}

TEST(Listing, UnprintableNameBytesShowAsQuestionMarks) {
  EXPECT_EQ(printableName("A\x1b[2JB"), "A?[2JB");
  EXPECT_EQ(printableName("\x7f\x80\xff.TXT"), "???.TXT");
  EXPECT_EQ(printableName("Plain ~!.txt"), "Plain ~!.txt");
}

TEST(Listing, AttributeListBreaksAfterEverySixteenth) {
  bool present[256] = {};
  EXPECT_EQ(formatAttributeList(present), "");
  // The values run from 0 to 48 in steps of 3, so the seventeenth (30 hex) opens a second row. An
  // unfinished row gets no newline, while a full row of sixteen ends with one.
  for (int v = 0; v < 17; ++v) present[v * 3] = true;
  EXPECT_EQ(formatAttributeList(present),
            "Attribute list:\n"
            " 00 03 06 09 0C 0F 12 15 18 1B 1E 21 24 27 2A 2D\n"
            " 30");
  bool sixteen[256] = {};
  for (int v = 240; v < 256; ++v) sixteen[v] = true;
  EXPECT_EQ(formatAttributeList(sixteen),
            "Attribute list:\n F0 F1 F2 F3 F4 F5 F6 F7 F8 F9 FA FB FC FD FE FF\n");
}

}  // namespace
}  // namespace qrz

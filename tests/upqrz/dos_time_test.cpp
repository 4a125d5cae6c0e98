/*
 * Packs date and time fields into 16-bit words and compares their conversion with times built by
 * localTime from plain calendar values, including fields that no real date has.
 */
#include "platform/dos_time.h"

#include <gtest/gtest.h>

#include "support/local_time.h"

namespace qrz::dos {
namespace {

using test::localTime;

// Fields are not masked, so each must fit its bits: 7 for the year, 4 for the month, 5 for the
// day. 1994-03-05 gives 7168 + 96 + 5 = 0x1C65.
std::uint16_t rawDate(int yearsFrom1980, int month, int day) {
  return static_cast<std::uint16_t>((yearsFrom1980 << 9) | (month << 5) | day);
}
// halfSeconds counts steps of two seconds: 15 means 30 seconds.
std::uint16_t rawTime(int hour, int minute, int halfSeconds) {
  return static_cast<std::uint16_t>((hour << 11) | (minute << 5) | halfSeconds);
}

// Excess is clamped, not carried: 24:60:60 stays on the same day as 23:59:59. The day limit
// depends on the month and year, so 29 February survives in 1996 but not in 1997.
TEST(DosTime, WordsAreReadAsLocalTimeAndClampedIntoRange) {
  struct Case {
    std::uint16_t date, time;
    std::time_t expected;
  } cases[] = {
      {rawDate(14, 3, 5), rawTime(13, 45, 15), localTime(1994, 3, 5, 13, 45, 30)},
      {rawDate(0, 1, 1), rawTime(0, 0, 0), localTime(1980, 1, 1, 0, 0, 0)},
      {rawDate(127, 12, 31), rawTime(23, 59, 29), localTime(2107, 12, 31, 23, 59, 58)},
      {rawDate(16, 0, 0), rawTime(0, 0, 0), localTime(1996, 1, 1, 0, 0, 0)},        // month 0, day 0
      {rawDate(16, 15, 10), rawTime(0, 0, 0), localTime(1996, 12, 10, 0, 0, 0)},    // month 15
      {rawDate(16, 4, 31), rawTime(0, 0, 0), localTime(1996, 4, 30, 0, 0, 0)},      // April 31
      {rawDate(17, 2, 29), rawTime(0, 0, 0), localTime(1997, 2, 28, 0, 0, 0)},      // not a leap year
      {rawDate(16, 2, 29), rawTime(0, 0, 0), localTime(1996, 2, 29, 0, 0, 0)},      // a leap year
      {rawDate(16, 6, 1), rawTime(24, 60, 30), localTime(1996, 6, 1, 23, 59, 59)},  // hour 24, min 60, sec 60
      {rawDate(16, 6, 1), rawTime(31, 63, 31), localTime(1996, 6, 1, 23, 59, 59)},  // every bit set
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dosDateTimeToLocal(c.date, c.time), c.expected)
        << std::hex << c.date << " " << c.time;
  }
}

}  // namespace
}  // namespace qrz::dos

/*
 * Splits the two words into calendar fields, clamps each one and lets mktime turn them into host
 * time in the local zone.
 */
#include "dos_time.h"

#include <algorithm>

namespace qrz::dos {
namespace {

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
  static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

}  // namespace

std::time_t dosDateTimeToLocal(std::uint16_t date, std::uint16_t time) {
  const int year = 1980 + (date >> 9);
  const int month = std::clamp((date >> 5) & 15, 1, 12);
  // Needs the clamped month, which indexes the day table: day 31 of February 1995 becomes 28.
  const int day = std::clamp(date & 31, 1, daysInMonth(year, month));
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = std::min(time >> 11, 23);
  local.tm_min = std::min((time >> 5) & 63, 59);
  local.tm_sec = std::min((time & 31) * 2, 59);
  // Negative makes mktime work out itself whether daylight saving applies.
  local.tm_isdst = -1;
  return std::mktime(&local);
}

}  // namespace qrz::dos

// DOS date and time words and host time.
//
// A DOS date is yyyyyyym mmmddddd (years from 1980), a DOS time hhhhhmmm
// mmmsssss (seconds halved). Words that name no real moment (month 0 or 13,
// day 0 or 31 in a 30-day month, hour 24, minute 60, second 60 or 62) are
// clamped field by field into range, so a damaged word lands on the nearest
// real moment of the same month rather than in another month or year.
#pragma once

#include <cstdint>
#include <ctime>

namespace qrz::dos {

std::time_t dosDateTimeToLocal(std::uint16_t date, std::uint16_t time);

}  // namespace qrz::dos

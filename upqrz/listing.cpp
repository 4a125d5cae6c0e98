/*
 * Builds listing text as strings and prints nothing itself. Stored names pass through
 * printableName before they enter a line.
 */
#include "listing.h"

#include <cstdint>
#include <cstdio>

namespace qrz {

std::string printableName(const char* name) {
  std::string shown;
  for (const char* p = name; *p; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    shown.push_back(c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?');
  }
  return shown;
}

std::string formatListingLine(const ArchiveEntry& entry, bool withBase) {
  char line[128];
  // Unpacks the packed date and time in place: date 0x1E6F is 15, 3, 15 and prints as 95/03/15;
  // time 0x6C4A is 13, 34, 10 and prints as 13:34:20, the seconds being stored halved.
  int length = std::snprintf(
      line, sizeof line, "%-13s%8ld %2d/%02d/%02d %2d:%02d:%02d (%02X)",
      printableName(entry.name).c_str(), static_cast<long>(static_cast<std::int32_t>(entry.size)),
      (entry.date >> 9) + 80, (entry.date >> 5) & 15, entry.date & 31, entry.time >> 11,
      (entry.time >> 5) & 63, (entry.time & 31) * 2, entry.attribute);
  std::string text(line, static_cast<std::size_t>(length));
  if (withBase) {
    std::snprintf(line, sizeof line, " base=%08lX", static_cast<unsigned long>(entry.base));
    text += line;
  }
  text += '\n';
  return text;
}

std::string formatAttributeList(const bool present[256]) {
  std::string text;
  int printed = 0;
  // The heading goes in with the first value found, so an empty set gives an empty string.
  for (int value = 0; value < 256; ++value) {
    if (!present[value]) continue;
    if (printed == 0) text += "Attribute list:\n";
    char item[8];
    std::snprintf(item, sizeof item, " %02X", value);
    text += item;
    if (++printed % 16 == 0) text += '\n';
  }
  return text;
}

}  // namespace qrz

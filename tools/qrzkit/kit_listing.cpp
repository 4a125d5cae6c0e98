/*
 * Renders a KitReading as two text tables, with no reading of its own. Each line is built by
 * formatted(), and keys, letters and member names pass through printable() first. For each part of
 * the script, partTable() asks contentsOf() what the disks hold; memberTable() walks the disks'
 * entries instead and traces each tag back to its part.
 */
#include "kit_listing.h"

#include <cstdio>

namespace qrz::kit {
namespace {

// At most 255 characters come back: snprintf cuts the rest and still ends the text. The values
// pass through C varargs, so a std::string must be given as c_str() and each integer must fit its
// conversion.
std::string formatted(const char* format, auto... values) {
  char line[256];
  std::snprintf(line, sizeof line, format, values...);
  return line;
}

std::string diskList(const std::vector<int>& disks) {
  std::string list;
  for (int disk : disks) list += (list.empty() ? "" : ",") + std::to_string(disk);
  return list.empty() ? "-" : list;
}

// The year counts from 1980 in the top 7 bits, and seconds are stored halved: date 0x5A21 and time
// 0x6C20 give 2025-01-01 13:33:00.
std::string dosDate(std::uint16_t date, std::uint16_t time) {
  return formatted("%04u-%02u-%02u %02u:%02u:%02u", 1980u + (date >> 9), (date >> 5) & 0x0Fu, date & 0x1Fu,
                   time >> 11, (time >> 5) & 0x3Fu, (time & 0x1Fu) * 2u);
}

// A member's letter as the script names it, or its tag in hexadecimal.
std::string tagName(const KitReading& kit, std::uint8_t tag) {
  for (const ScriptPart& part : kit.parts) {
    if (static_cast<std::uint8_t>(part.letter) == tag) return printable(part.key + " (" + std::string(1, part.letter) + ")");
  }
  return formatted("tag %02X", static_cast<unsigned>(tag));
}

}  // namespace

std::string partTable(const KitReading& kit) {
  std::string table = formatted("%-16s %-6s %-8s %10s %10s %6s  %s\n", "key", "letter", "part", "declared", "actual",
                                "files", "disks");
  for (const ScriptPart& part : kit.parts) {
    const LetterContents contents = contentsOf(kit, part.letter);
    const std::string declared = part.sizeKb ? std::to_string(*part.sizeKb) + " Kb" : "-";
    table += formatted("%-16s %-6s %-8s %10s %7llu Kb %6zu  %s\n", printable(part.key).c_str(), printable(std::string(1, part.letter)).c_str(),
                       partKindName(part.kind), declared.c_str(), static_cast<unsigned long long>(contents.kb),
                       contents.files, diskList(contents.disks).c_str());
  }
  return table;
}

std::string memberTable(const KitReading& kit) {
  std::string table =
      formatted("%-10s %-12s %-20s %10s  %s\n", "disk", "member", "part", "size", "date");
  for (const KitDisk& disk : kit.disks) {
    for (const ArchiveEntry& entry : disk.entries) {
      table += formatted("%-10s %-12s %-20s %10u  %s\n", disk.name.c_str(), printable(entry.name).c_str(),
                         tagName(kit, entry.attribute).c_str(), entry.size, dosDate(entry.date, entry.time).c_str());
    }
  }
  return table;
}

}  // namespace qrz::kit

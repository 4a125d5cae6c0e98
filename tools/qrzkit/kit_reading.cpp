/*
 * Loads a kit folder into a KitReading and carries on past what it cannot read: a missing script
 * leaves `script` unset, and a bad disk stays in the list with its fault. contentsOf() later adds
 * up the decoded entries of the disks for one letter.
 */
#include "kit_reading.h"

#include <algorithm>
#include <filesystem>
#include <regex>

#include "host_files.h"


namespace qrz::kit {
namespace {

namespace fs = std::filesystem;

// Takes the leading digits only, so "12x" gives 12 and a value without digits 0. The test against
// 1000 comes before the multiplication, which keeps the count at 10009 or less and free of
// overflow.
std::uint32_t diskCountOf(const std::string& script) {
  const std::string value = scriptValue(script, "setup", "NDISKS");
  std::uint32_t count = 0;
  for (char c : value) {
    if (c < '0' || c > '9' || count > 1000) break;
    count = count * 10 + static_cast<std::uint32_t>(c - '0');
  }
  return count;
}

KitDisk readDisk(const std::string& path, int number) {
  KitDisk disk;
  disk.number = number;
  disk.name = fs::path(path).filename().string();
  const std::optional<std::vector<std::uint8_t>> bytes = readRegularFile(path);
  if (!bytes) {
    disk.verdict.fault = "cannot be read";
    return disk;
  }
  disk.verdict = pk::testArchive(*bytes);
  if (!disk.verdict.fault.empty()) return disk;
  // Reached only when the verdict has no fault. Entries lie back to back after the header, one per
  // tested member.
  for (std::size_t i = 0; i < disk.verdict.members.size(); ++i) {
    disk.entries.push_back(decodeEntry(bytes->data() + kHeaderSize + i * kEntrySize));
  }
  return disk;
}

}  // namespace

KitReading readKit(const std::string& kitDir) {
  KitReading kit;
  kit.folder = kitDir;
  if (const std::optional<std::vector<std::uint8_t>> script = readRegularFile(kitDir + "/install.ins")) {
    kit.script = std::string(script->begin(), script->end());
    kit.parts = scriptParts(*kit.script);
    kit.declaredDisks = diskCountOf(*kit.script);
  }
  // Matches disk1.qrz to disk999.qrz without leading zeros; three digits at most keep std::stoi in
  // range.
  static const std::regex kDiskName(R"(disk([1-9][0-9]{0,2})\.qrz)");
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(kitDir, error)) {
    std::smatch match;
    const std::string name = entry.path().filename().string();
    if (std::regex_match(name, match, kDiskName)) kit.disks.push_back(readDisk(entry.path().string(), std::stoi(match[1])));
  }
  // The directory is listed in no set order. Sorting by number puts disk10 after disk2, and
  // contentsOf() relies on it to list disks in ascending order.
  std::sort(kit.disks.begin(), kit.disks.end(), [](const KitDisk& a, const KitDisk& b) { return a.number < b.number; });
  return kit;
}

std::string printable(std::string_view name) {
  std::string shown(name);
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) c = '?';
  }
  return shown;
}

LetterContents contentsOf(const KitReading& kit, char letter) {
  LetterContents contents;
  for (const KitDisk& disk : kit.disks) {
    bool holds = false;
    for (const ArchiveEntry& entry : disk.entries) {
      if (entry.attribute != static_cast<std::uint8_t>(letter)) continue;
      ++contents.files;
      // Rounded up file by file, not on the sum: two files of 100 bytes take 2 Kb.
      contents.kb += wholeKb(entry.size);
      holds = true;
    }
    if (holds) contents.disks.push_back(disk.number);
  }
  return contents;
}

}  // namespace qrz::kit

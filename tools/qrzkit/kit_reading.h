// A kit as it lies in its folder, for qrzkit check and list: its script's
// parts, its disks with their directories and the soundness of every
// member (pkqrz -t's test), and its KIT.SUM.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archive_format.h"
#include "archive_tester.h"
#include "script_parts.h"

namespace qrz::kit {

struct KitDisk {
  int number = 0;
  std::string name;  // "disk1.qrz"
  pk::ArchiveVerdict verdict;
  std::vector<ArchiveEntry> entries;  // when its directory could be read
};

struct KitReading {
  std::string folder;
  std::optional<std::string> script;  // install.ins, when it can be read
  std::vector<ScriptPart> parts;
  std::uint32_t declaredDisks = 0;    // NDISKS
  std::vector<KitDisk> disks;         // every diskN.qrz there, by number
};

KitReading readKit(const std::string& kitDir);

// The bytes of the members of `letter` on every disk, and the Kb they take.
struct LetterContents {
  std::size_t files = 0;
  std::uint64_t kb = 0;
  std::vector<int> disks;  // the numbers of the disks that hold them
};
LetterContents contentsOf(const KitReading& kit, char letter);

// A name from the kit as a line shows it: every byte that is no printable
// ASCII as "?", so a kit cannot send control sequences to a terminal.
std::string printable(std::string_view name);

}  // namespace qrz::kit

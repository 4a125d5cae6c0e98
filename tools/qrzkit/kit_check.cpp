/*
 * Reads a kit with readKit and runs a fixed row of checks on it, each adding its lines to one
 * list. No check stops the ones after it, so a kit with several problems shows them together in a
 * fixed order: script, files, disks, disk count, parts, checksums. The checks on disks and parts
 * work on the KitReading; checkFilesThere and checkSums go back to the folder itself.
 */
#include "kit_check.h"

#include <filesystem>
#include <iterator>
#include <set>

#include "host_files.h"
#include "kit_files.h"
#include "kit_reading.h"
#include "kit_sums.h"
#include "platform/file_digest.h"
#include "script_check.h"

namespace qrz::kit {
namespace {

namespace fs = std::filesystem;

std::string shownPart(const ScriptPart& part) { return printable(partName(part)); }

// The high half of the byte comes first: 0x7E gives "7E".
std::string hexTag(std::uint8_t tag) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return std::string{kDigits[tag >> 4], kDigits[tag & 0x0F]};
}

void checkDisks(const KitReading& kit, std::vector<std::string>& problems) {
  for (const KitDisk& disk : kit.disks) {
    if (!disk.verdict.fault.empty()) {
      problems.push_back(disk.name + ": " + disk.verdict.fault);
      // A disk with a fault of its own gets that one line; its members are not gone through.
      continue;
    }
    for (const pk::MemberVerdict& member : disk.verdict.members) {
      if (member.sound()) continue;
      // A member stored as 500 bytes whose stream gives 480 reads "yields 480 bytes, 500 stored";
      // a nonzero result adds "and ends badly".
      problems.push_back(disk.name + ": member " + printable(member.name) + " is damaged: its stream yields " +
                         std::to_string(member.produced) + " bytes" + (member.result == 0 ? "" : " and ends badly") +
                         ", " + std::to_string(member.size) + " stored");
    }
  }
}

// Compares both ways. With NDISKS=3 and disks 1, 2 and 4 there, disk 3 is reported missing and
// disk 4 as beyond the count, with 3 disks held.
void checkDiskCount(const KitReading& kit, std::vector<std::string>& problems) {
  std::set<int> present;
  for (const KitDisk& disk : kit.disks) present.insert(disk.number);
  const auto declared = static_cast<int>(kit.declaredDisks);
  // The bound of 99 keeps a huge NDISKS from giving a line for each number.
  for (int number = 1; number <= declared && number <= 99; ++number) {
    if (present.count(number) == 0) {
      problems.push_back(setup2::diskFileName(number) + " is missing: NDISKS is " + std::to_string(declared));
    }
  }
  for (int number : present) {
    if (number > declared) {
      problems.push_back(setup2::diskFileName(number) + " lies beyond NDISKS=" + std::to_string(declared) +
                         ": the kit holds " + std::to_string(present.size()) + " disks");
    }
  }
}

void checkParts(const KitReading& kit, std::vector<std::string>& problems) {
  std::set<std::uint8_t> letters;
  for (const ScriptPart& part : kit.parts) {
    // Unsigned like the tags on the disks, so that a letter above 0x7F still compares equal where
    // char is signed.
    letters.insert(static_cast<std::uint8_t>(part.letter));
    const LetterContents contents = contentsOf(kit, part.letter);
    if (contents.files == 0) {
      problems.push_back(shownPart(part) + ": no disk holds members of its letter " + printable(std::string(1, part.letter)));
      continue;
    }
    // A part without a size counts as 0 Kb, so it is reported once its files take more than that.
    const std::uint64_t declared = part.sizeKb.value_or(0);
    if (declared < contents.kb) {
      problems.push_back(shownPart(part) + "=" + printable(part.value) + ": its files take " + std::to_string(contents.kb) +
                         " Kb, more than the " + std::to_string(declared) + " Kb given");
    }
  }
  for (const KitDisk& disk : kit.disks) {
    std::set<std::uint8_t> reported;
    for (const ArchiveEntry& entry : disk.entries) {
      // One line per unknown tag and disk: insert fails for a tag met before on this disk, so only
      // its first member is named.
      if (letters.count(entry.attribute) != 0 || !reported.insert(entry.attribute).second) continue;
      problems.push_back(disk.name + ": members with the tag " + hexTag(entry.attribute) + " (" + printable(entry.name) +
                         " first) belong to no key of [server], [USER] or [FONTS]");
    }
  }
}

// install.ins, the disks and KIT.SUM are left to the other checks. A path that cannot be looked at
// counts as missing.
void checkFilesThere(const std::string& kitDir, std::vector<std::string>& problems) {
  std::vector<std::string> needed(std::begin(setup2::kKitPrograms), std::end(setup2::kKitPrograms));
  needed.emplace_back("setup.hlp");
  for (const std::string& name : needed) {
    std::error_code error;
    if (!fs::is_regular_file(kitDir + "/" + name, error)) problems.push_back(name + " is missing");
  }
}

void checkSums(const KitReading& kit, std::vector<std::string>& problems) {
  const std::optional<std::string> text = readRegularText(kit.folder + "/" + setup2::kKitSumsFile);
  if (!text) {
    problems.push_back(std::string(setup2::kKitSumsFile) + " is missing: the disks cannot be verified");
    return;
  }
  const setup2::KitSums sums = setup2::parseKitSums(*text);
  if (!sums.error.empty()) {
    problems.push_back(sums.error);
    return;
  }
  // The programs and disks must be listed. install.ins and setup.hlp need not be, but a line for
  // them is checked like the others below.
  std::vector<std::string> listed(std::begin(setup2::kKitPrograms), std::end(setup2::kKitPrograms));
  for (const KitDisk& disk : kit.disks) listed.push_back(disk.name);
  for (const std::string& name : listed) {
    if (setup2::findKitSum(sums, name) == nullptr) problems.push_back(name + " is not listed in KIT.SUM");
  }
  for (const setup2::KitSum& sum : sums.sums) {
    // Only names directly in the kit's folder are hashed; a path is reported and skipped.
    if (sum.name.find_first_of("/\\") != std::string::npos || sum.name == "." || sum.name == "..") {
      problems.push_back("KIT.SUM lists " + printable(sum.name) + ", which is no file of the kit's folder");
      continue;
    }
    const std::optional<platform::Sha256Hex> digest = platform::hostFileSha256(kit.folder + "/" + sum.name);
    if (!digest) {
      problems.push_back(printable(sum.name) + " is listed in KIT.SUM but cannot be read");
    } else if (*digest != sum.digest) {
      problems.push_back(printable(sum.name) + " does not match its checksum in KIT.SUM");
    }
  }
}

}  // namespace

std::vector<std::string> kitProblems(const std::string& kitDir) {
  std::vector<std::string> problems;
  const KitReading kit = readKit(kitDir);
  if (!kit.script) {
    problems.push_back("install.ins is missing or cannot be read");
  } else if (const std::string refusal = setupRefusal(*kit.script); !refusal.empty()) {
    problems.push_back("setup refuses install.ins: " + refusal);
  }
  checkFilesThere(kitDir, problems);
  checkDisks(kit, problems);
  checkDiskCount(kit, problems);
  checkParts(kit, problems);
  checkSums(kit, problems);
  return problems;
}

}  // namespace qrz::kit

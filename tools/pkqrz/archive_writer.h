// Writes a .qrz archive from host files: header, directory, then one code
// stream per non-empty member, in the order given. Every check is made
// before the archive appears; the archive is written under a temporary name
// in its own folder and renamed only when complete, so a refusal or a
// failure never leaves a partial archive behind.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "lzw_encoder.h"

namespace qrz::pk {

struct MemberInput {
  std::string path;           // host path of the file to store
  std::uint8_t attribute = 0;  // the -attr value in force for it
};

struct DosStamp {
  std::uint16_t date = 0;
  std::uint16_t time = 0;
};

// The DOS date and time words of a host time, in local time, seconds in
// two-second steps (rounded down). Empty when the year lies outside
// 1980..2107, the range of a DOS date.
std::optional<DosStamp> dosStampFromHostTime(std::time_t when);

// The member name of a host path: its base name. Returns an error text when
// the name cannot be stored: empty, longer than 12 characters, or holding
// "/", "\", ":" or a byte outside the printable ASCII range.
std::optional<std::string> checkMemberName(const std::string& baseName);
std::string baseNameOf(const std::string& path);

// Packs `members` into `archivePath`. Returns an empty text on success, or
// the reason for the refusal or failure (then no archive was written and an
// archive already at that path is untouched).
std::string packArchive(const std::string& archivePath, const std::vector<MemberInput>& members,
                        const EncoderOptions& options = {});

}  // namespace qrz::pk

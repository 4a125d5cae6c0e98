// Writes a .qrz archive from host files: header, directory, then one code
// stream per non-empty member, in the order given. The directory is written
// last, over the room kept for it, since a member's size and its stream's
// offset are known only once the streams before it are written. Every check
// on the files' names and facts is made before the archive appears; the
// archive is written under a temporary name in its own folder and renamed
// only when complete, so a refusal or a failure never leaves a partial
// archive behind.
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

// What the packing tells a progress display, on the thread that called
// packArchive: each member before it is read, with the size it had when it
// was checked, and the input as it is read.
class PackWatcher {
 public:
  virtual ~PackWatcher() = default;
  virtual void packingStarted(std::uint64_t totalBytes) = 0;
  virtual void memberStarted(const char* name, std::uint64_t size) = 0;
  virtual void inputRead(std::uint64_t bytes) = 0;
};

// Packs `members` into `archivePath`. Returns an empty text on success, or
// the reason for the refusal or failure (then no archive was written and an
// archive already at that path is untouched). The members' files are read
// while they are packed, a few parts at a time (EncoderOptions::partSize).
std::string packArchive(const std::string& archivePath, const std::vector<MemberInput>& members,
                        const EncoderOptions& options = {}, PackWatcher* watcher = nullptr);

}  // namespace qrz::pk

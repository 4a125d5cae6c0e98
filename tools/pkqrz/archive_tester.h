// pkqrz -t: expands every member of an archive in memory and says whether
// each one is sound, that is ends with its end code and yields exactly
// `size` bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qrz::pk {

struct MemberVerdict {
  std::string name;
  std::uint32_t size = 0;      // as the directory says
  std::uint64_t produced = 0;  // bytes the stream expanded to
  int result = 0;              // expandStream's result (kExpandDone ...); 0 for an empty member
  bool sound() const { return result == 0 && produced == size; }
};

struct ArchiveVerdict {
  std::string fault;  // set when the header or directory cannot be read
  std::vector<MemberVerdict> members;
  bool sound() const;
};

ArchiveVerdict testArchive(const std::vector<std::uint8_t>& archive);

// Reads `path`, tests it, prints one line per member and a summary on
// standard output (faults of the file itself on standard error). Returns the
// exit code: 0 when every member is sound, else 1.
int testArchiveFile(const std::string& path);

}  // namespace qrz::pk

// Builds .qrz archive bytes in memory for tests: entries with any field
// value (damaged ones too) and raw code streams placed where asked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "archive_format.h"

namespace qrz::test {

// DOS date and time words from their parts.
std::uint16_t dosDate(int year, int month, int day);
std::uint16_t dosTime(int hour, int minute, int second);

class ArchiveBuilder {
 public:
  // Adds an entry; the name is stored as given, up to 13 bytes (a 13-byte
  // name has no NUL, as a damaged directory may have).
  ArchiveBuilder& add(const std::string& name, std::uint32_t size, std::uint8_t attribute = 0,
                      std::uint16_t date = 0, std::uint16_t time = 0, std::uint32_t base = 0);
  // Adds an entry whose code stream `stream` is placed after the directory;
  // its base is filled in by bytes().
  ArchiveBuilder& addWithStream(const std::string& name, std::uint32_t size,
                                std::vector<std::uint8_t> stream, std::uint8_t attribute = 0,
                                std::uint16_t date = 0, std::uint16_t time = 0);
  // Stores a different entry count than the number of entries added.
  ArchiveBuilder& entryCount(std::uint32_t count);
  ArchiveBuilder& signature(std::vector<std::uint8_t> bytes);

  std::vector<std::uint8_t> bytes() const;
  void writeTo(const std::string& path) const;

 private:
  struct Member {
    std::string name;
    ArchiveEntry entry;
    std::vector<std::uint8_t> stream;
    bool hasStream = false;
  };
  std::vector<Member> members_;
  std::vector<std::uint8_t> signature_{kSignature, kSignature + 4};
  long entryCount_ = -1;
};

// A code stream that stores `data` as byte codes only (no table matches),
// widening as the producer must; enough to give members real contents
// without an encoder.
std::vector<std::uint8_t> literalCodeStream(const std::vector<std::uint8_t>& data);

// A code stream of runs of 'a' that grow by one byte a code: 'a', then
// `codes` codes each the entry about to be made (2, 3, ... bytes), and that
// `rounds` times, each round after a clear code. A long member from a short
// stream; with 3999 codes the longest string is 4000 bytes, one more
// overflows the stack.
std::vector<std::uint8_t> growingRunStream(std::uint32_t codes, int rounds = 1);
// The bytes one round of growingRunStream yields: 1 + 2 + ... + (codes + 1).
inline std::uint32_t growingRunSize(std::uint32_t codes) { return (codes + 1) * (codes + 2) / 2; }

}  // namespace qrz::test

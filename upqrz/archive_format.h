// Layout of a .qrz archive: a 4-byte signature, a 16-bit entry count and a
// directory of fixed 26-byte records, all little-endian. Shared by the
// unpacker and the packer; nothing here touches a file.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qrz {

inline constexpr std::uint8_t kSignature[4] = {0x28, 0x16, 0x27, 0x93};
inline constexpr std::size_t kHeaderSize = 6;  // signature + entryCount
inline constexpr std::size_t kEntrySize = 26;
inline constexpr std::size_t kNameFieldSize = 13;
inline constexpr std::size_t kMaxNameLength = kNameFieldSize - 1;
// entryCount is a 16-bit field; the directory is read as a whole, so its
// size (up to 65535 x 26 bytes) is computed in 32 bits.
inline constexpr std::uint32_t kMaxEntries = 0xFFFF;

struct ArchiveEntry {
  char name[kNameFieldSize] = {};  // always NUL-terminated here
  std::uint8_t attribute = 0;
  std::uint16_t time = 0;  // DOS file time: hhhhhmmm mmmsssss (seconds / 2)
  std::uint16_t date = 0;  // DOS file date: yyyyyyym mmmddddd (year - 1980)
  std::uint32_t size = 0;  // length after expansion
  std::uint32_t base = 0;  // offset of the code stream in the archive
};

inline std::uint16_t readLe16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::uint32_t readLe32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline void writeLe16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void writeLe32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

bool hasSignature(const std::uint8_t bytes[4]);

// Decodes one 26-byte record. The stored name ends at its first NUL; a name
// field without one is cut at 12 characters so that it never runs into the
// attribute byte.
ArchiveEntry decodeEntry(const std::uint8_t* record);

// Encodes one record; the name must be at most 12 characters. Bytes of the
// name field after the NUL are zero.
void encodeEntry(const ArchiveEntry& entry, std::uint8_t* record);

}  // namespace qrz

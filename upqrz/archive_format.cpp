/*
 * Converts directory records between their stored bytes and ArchiveEntry. Both directions use the
 * same fixed offsets: the name at 0, the attribute at 13, time at 14, date at 16, size at 18 and
 * base at 22, which fills the 26 bytes.
 */
#include "archive_format.h"

#include <cstring>

namespace qrz {

bool hasSignature(const std::uint8_t bytes[4]) {
  return std::memcmp(bytes, kSignature, sizeof kSignature) == 0;
}

ArchiveEntry decodeEntry(const std::uint8_t* record) {
  ArchiveEntry entry;
  std::size_t length = 0;
  while (length < kMaxNameLength && record[length] != 0) ++length;
  std::memcpy(entry.name, record, length);
  entry.name[length] = '\0';
  entry.attribute = record[13];
  entry.time = readLe16(record + 14);
  entry.date = readLe16(record + 16);
  entry.size = readLe32(record + 18);
  entry.base = readLe32(record + 22);
  return entry;
}

void encodeEntry(const ArchiveEntry& entry, std::uint8_t* record) {
  std::memset(record, 0, kEntrySize);
  // At most 12 characters are copied, so byte 12 keeps its zero from the memset.
  std::size_t length = ::strnlen(entry.name, kMaxNameLength);
  std::memcpy(record, entry.name, length);
  record[13] = entry.attribute;
  writeLe16(record + 14, entry.time);
  writeLe16(record + 16, entry.date);
  writeLe32(record + 18, entry.size);
  writeLe32(record + 22, entry.base);
}

}  // namespace qrz

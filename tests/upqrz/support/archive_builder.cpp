/*
 * Collects entries and lays them out as archive bytes: signature, entry count, directory records,
 * then the code streams end to end. The add calls only store members in order; bytes() works out
 * the offsets anew each time and changes nothing, so the setters may be called in any order before
 * it. writeTo() saves those same bytes. The two functions at the end make streams to hand to
 * addWithStream().
 */
#include "archive_builder.h"

#include <cstring>
#include <fstream>

#include "code_stream_writer.h"

namespace qrz::test {

// The year counts from 1980 in the top 7 bits, then 4 bits of month and 5 of day: 1996-10-1 gives
// 16 << 9 | 10 << 5 | 1 = 0x2141.
std::uint16_t dosDate(int year, int month, int day) {
  return static_cast<std::uint16_t>(((year - 1980) << 9) | (month << 5) | day);
}

// Seconds are stored in steps of two, so an odd second is rounded down.
std::uint16_t dosTime(int hour, int minute, int second) {
  return static_cast<std::uint16_t>((hour << 11) | (minute << 5) | (second / 2));
}

ArchiveBuilder& ArchiveBuilder::add(const std::string& name, std::uint32_t size,
                                    std::uint8_t attribute, std::uint16_t date,
                                    std::uint16_t time, std::uint32_t base) {
  Member m;
  // The cut keeps the memcpy in bytes() inside the name field.
  m.name = name.substr(0, kNameFieldSize);
  m.entry.attribute = attribute;
  m.entry.date = date;
  m.entry.time = time;
  m.entry.size = size;
  m.entry.base = base;
  members_.push_back(std::move(m));
  return *this;
}

ArchiveBuilder& ArchiveBuilder::addWithStream(const std::string& name, std::uint32_t size,
                                              std::vector<std::uint8_t> stream,
                                              std::uint8_t attribute, std::uint16_t date,
                                              std::uint16_t time) {
  add(name, size, attribute, date, time);
  members_.back().stream = std::move(stream);
  members_.back().hasStream = true;
  return *this;
}

ArchiveBuilder& ArchiveBuilder::entryCount(std::uint32_t count) {
  entryCount_ = count;
  return *this;
}

ArchiveBuilder& ArchiveBuilder::signature(std::vector<std::uint8_t> bytes) {
  signature_ = std::move(bytes);
  return *this;
}

std::vector<std::uint8_t> ArchiveBuilder::bytes() const {
  std::vector<std::uint8_t> out(signature_);
  // A negative entryCount_ means the real number of members. Only the low 16 bits are stored, low
  // byte first.
  const std::uint32_t count = entryCount_ >= 0 ? static_cast<std::uint32_t>(entryCount_)
                                               : static_cast<std::uint32_t>(members_.size());
  out.push_back(static_cast<std::uint8_t>(count));
  out.push_back(static_cast<std::uint8_t>(count >> 8));
  // Counts the records really written, so a false entry count does not shift the streams.
  std::size_t streamOffset = out.size() + members_.size() * kEntrySize;
  std::vector<std::uint8_t> streams;
  for (const Member& m : members_) {
    ArchiveEntry entry = m.entry;
    if (m.hasStream) {
      entry.base = static_cast<std::uint32_t>(streamOffset + streams.size());
      streams.insert(streams.end(), m.stream.begin(), m.stream.end());
    }
    std::uint8_t record[kEntrySize];
    encodeEntry(entry, record);
    // Replaces the name field as a whole, so a name that fills it is stored without a NUL.
    std::memset(record, 0, kNameFieldSize);
    std::memcpy(record, m.name.data(), m.name.size());
    out.insert(out.end(), record, record + kEntrySize);
  }
  out.insert(out.end(), streams.begin(), streams.end());
  return out;
}

void ArchiveBuilder::writeTo(const std::string& path) const {
  std::vector<std::uint8_t> data = bytes();
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

std::vector<std::uint8_t> literalCodeStream(const std::vector<std::uint8_t>& data) {
  ProducerCodeWriter writer;
  for (std::uint8_t byte : data) writer.code(byte);
  return writer.end().bytes();
}

// With 3 codes a round is 'a', 258, 259, 260, which yields 1 + 2 + 3 + 4 = 10 bytes.
std::vector<std::uint8_t> growingRunStream(std::uint32_t codes, int rounds) {
  ProducerCodeWriter writer;
  for (int round = 0; round < rounds; ++round) {
    if (round > 0) writer.clear();
    writer.code('a');
    for (std::uint32_t c = 258; c < 258 + codes; ++c) writer.code(c);
  }
  return writer.end().bytes();
}

}  // namespace qrz::test

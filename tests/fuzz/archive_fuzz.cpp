// Fuzz target: a whole archive as upqrz reads it. The header and directory
// are checked and decoded, each entry's name goes through the listing, the
// name patterns and the file-name check, and each member's code stream is
// expanded from its base, in turn from a byte source and from input lent
// in blocks, into a byte sink and into runs; the bytes and the outcome must
// be those of the plain reference decoder.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "archive_format.h"
#include "expander.h"
#include "listing.h"
#include "member_name.h"
#include "reference/reference_decoder.h"
#include "wildcard.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Members expanded per input, each base once: the expansion of one base is
// the same whatever entry names it, and a bound keeps every input quick.
constexpr std::size_t kBasesExpanded = 8;

qrz::ExpansionTables& tables() {
  static qrz::ExpansionTables reserved = [] {
    qrz::ExpansionTables t;
    if (!qrz::reserveExpansionTables(t, true)) std::abort();
    return t;
  }();
  return reserved;
}

struct ByteSink {
  Bytes* out;
  void operator()(std::uint8_t b) const { out->push_back(b); }
};

// Reads the promised readable bytes past a short run too, so that the
// sanitizers check that they are there.
struct RunSink {
  Bytes* out;
  std::uint8_t* mix;
  void operator()(std::uint8_t b) const { out->push_back(b); }
  void operator()(const std::uint8_t* run, std::size_t count) const {
    for (std::size_t i = 0; i < qrz::kRunReadable; ++i) *mix ^= run[i];
    out->insert(out->end(), run, run + count);
  }
};

// How a member is expanded: from a byte source or from input lent in
// blocks (as upqrz does), into a byte sink or a sink of runs.
enum class Way { bytes, runs, blocksIntoBytes, blocksIntoRuns };
constexpr int kWays = 4;

void checkExpansion(const std::uint8_t* data, std::size_t size, std::uint32_t base, Way way) {
  const std::uint8_t* stream = data + (base < size ? base : size);
  const std::size_t streamSize = base < size ? size - base : 0;
  std::size_t position = 0;
  auto source = [&]() -> int { return position < streamSize ? stream[position++] : -1; };
  // Blocks of one size per member, 1 to 64 bytes, so that codes and the
  // 8-byte loads cross their ends; each lent from a copy of its own, so
  // that a read past a block is a read past an allocation.
  const std::size_t blockSize = 1 + base % 64;
  std::unique_ptr<std::uint8_t[]> block;
  auto blocks = [&](const std::uint8_t*& begin, const std::uint8_t*& end) {
    if (position == streamSize) return false;
    const std::size_t count = std::min(streamSize - position, blockSize);
    block.reset(new std::uint8_t[count]);
    std::copy(stream + position, stream + position + count, block.get());
    position += count;
    begin = block.get();
    end = begin + count;
    return true;
  };
  Bytes output;
  std::uint8_t mix = 0;
  int result;
  switch (way) {
    case Way::bytes:
      result = qrz::expandStream(tables(), source, ByteSink{&output});
      break;
    case Way::runs:
      result = qrz::expandStream(tables(), source, RunSink{&output, &mix});
      break;
    case Way::blocksIntoBytes:
      result = qrz::expandStream(tables(), blocks, ByteSink{&output});
      break;
    default:
      result = qrz::expandStream(tables(), blocks, RunSink{&output, &mix});
      break;
  }
  const qrz::test::ReferenceExpansion want = qrz::test::referenceExpand(stream, streamSize);
  if (result != want.result || output != want.output) std::abort();
}

void checkName(const qrz::ArchiveEntry& entry, const qrz::ArchiveEntry& other) {
  const std::string line = qrz::formatListingLine(entry, true);
  if (line.empty() || line.back() != '\n') std::abort();
  for (char c : qrz::printableName(entry.name)) {
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) std::abort();
  }
  (void)qrz::isSafeMemberName(entry.name);
  // Another entry's name as a pattern: stored names may hold "*" and "?".
  for (bool ignoreCase : {false, true}) {
    qrz::setWildcardIgnoreCase(ignoreCase);
    (void)qrz::matchWildcard(other.name, entry.name);
    if (!qrz::matchWildcard("*", entry.name)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < qrz::kHeaderSize || !qrz::hasSignature(data)) return 0;
  const std::uint16_t entryCount = qrz::readLe16(data + 4);
  if (entryCount == 0 || size - qrz::kHeaderSize < std::size_t{entryCount} * qrz::kEntrySize) return 0;

  std::set<std::uint32_t> expanded;
  qrz::ArchiveEntry previous = qrz::decodeEntry(data + qrz::kHeaderSize);
  for (std::size_t i = 0; i < entryCount; ++i) {
    const qrz::ArchiveEntry entry = qrz::decodeEntry(data + qrz::kHeaderSize + i * qrz::kEntrySize);
    checkName(entry, previous);
    previous = entry;
    if (entry.size == 0 || expanded.size() == kBasesExpanded || !expanded.insert(entry.base).second) {
      continue;
    }
    checkExpansion(data, size, entry.base, static_cast<Way>(expanded.size() % kWays));
  }
  return 0;
}

/*
 * Checks an archive held in memory by running each member's stream through the expander, counting
 * the bytes and keeping none of them. testArchive first checks the header and directory; a fault
 * there ends the test with no members listed, while a faulty member is noted and the next one
 * still gets its turn. testArchiveFile loads the file, hands it to testArchive and turns the
 * verdict into printed lines and an exit code.
 */
#include "archive_tester.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "archive_format.h"
#include "expander.h"
#include "host_files.h"

namespace qrz::pk {
namespace {

// Appends to `bytes` until a read returns 0. The size asked for beforehand just saves
// reallocations, so a file that changes length meanwhile is still read to its end.
bool readWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
  const int fd = host::openForReading(path);
  if (fd < 0) return false;
  host::FileFacts facts;
  if (host::inspectFile(path, facts) && facts.kind == host::FileKind::regular) {
    bytes.reserve(static_cast<std::size_t>(facts.size));
  }
  std::uint8_t buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      // close may change errno, and the caller prints the reason from it.
      const int error = errno;
      ::close(fd);
      errno = error;
      return got == 0;
    }
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
}

}  // namespace

bool ArchiveVerdict::sound() const {
  if (!fault.empty()) return false;
  for (const MemberVerdict& member : members) {
    if (!member.sound()) return false;
  }
  return true;
}

ArchiveVerdict testArchive(const std::vector<std::uint8_t>& archive) {
  ArchiveVerdict verdict;
  // The order of the checks matters: each one makes sure of the bytes that the next one reads,
  // down to the directory entries in the loop.
  if (archive.size() < kHeaderSize) {
    verdict.fault = "too short for a header";
    return verdict;
  }
  if (!hasSignature(archive.data())) {
    verdict.fault = "invalid signature";
    return verdict;
  }
  const std::uint16_t count = readLe16(archive.data() + 4);
  if (count == 0) {
    verdict.fault = "no files";
    return verdict;
  }
  if (archive.size() < kHeaderSize + std::size_t{count} * kEntrySize) {
    verdict.fault = "directory cut short";
    return verdict;
  }
  ExpansionTables tables;
  if (!reserveExpansionTables(tables, true)) {
    verdict.fault = "out of memory";
    return verdict;
  }
  for (std::size_t i = 0; i < count; ++i) {
    const ArchiveEntry entry = decodeEntry(archive.data() + kHeaderSize + i * kEntrySize);
    MemberVerdict member;
    member.name = entry.name;
    member.size = entry.size;
    if (entry.size != 0) {
      // A base past the end gives -1 at once, so nothing outside the vector is read. The input
      // runs to the end of the archive, not to the next member, so the end code has to stop it.
      std::size_t at = entry.base;
      const std::size_t end = archive.size();
      const std::uint8_t* bytes = archive.data();
      std::uint64_t produced = 0;
      member.result = expandStream(
          tables, [&]() -> int { return at < end ? bytes[at++] : -1; },
          [&](std::uint8_t) { ++produced; });
      member.produced = produced;
    }
    verdict.members.push_back(member);
  }
  releaseExpansionTables(tables);
  return verdict;
}

int testArchiveFile(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  if (!readWholeFile(path, bytes)) {
    std::fprintf(stderr, "pkqrz: cannot read '%s': %s\n", path.c_str(), std::strerror(errno));
    return 1;
  }
  const ArchiveVerdict verdict = testArchive(bytes);
  if (!verdict.fault.empty()) {
    std::fprintf(stderr, "pkqrz: '%s': %s\n", path.c_str(), verdict.fault.c_str());
    return 1;
  }
  std::size_t faulty = 0;
  for (const MemberVerdict& member : verdict.members) {
    // The size is asked first because an empty member's result is 0 without any stream. "end code"
    // may still stand beside FAULTY: 3 bytes produced against 9 stored.
    const char* ending = member.size == 0          ? "no stream"
                         : member.result == kExpandDone      ? "end code"
                         : member.result == kExpandOverflow  ? "expansion overflow"
                         : member.result == kExpandTruncated ? "cut short"
                                                             : "failed";
    std::printf("%-12s %10u  %-18s %10llu bytes  %s\n", member.name.c_str(), member.size, ending,
                static_cast<unsigned long long>(member.produced), member.sound() ? "ok" : "FAULTY");
    if (!member.sound()) ++faulty;
  }
  if (faulty == 0) {
    std::printf("%zu members, all sound\n", verdict.members.size());
    return 0;
  }
  std::printf("%zu members, %zu faulty\n", verdict.members.size(), faulty);
  return 1;
}

}  // namespace qrz::pk

#include "archive_writer.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "archive_format.h"
#include "host_files.h"
#include "interrupt_exit.h"

namespace qrz::pk {
namespace {

constexpr std::uint64_t kMaxMemberSize = 0xFFFFFFFFu;  // size is a 32-bit field
constexpr std::uint64_t kMaxBase = 0xFFFFFFFFu;        // so is base

std::string quoted(const std::string& text) { return "'" + text + "'"; }

std::string hostError(const std::string& what, const std::string& path) {
  return what + " " + quoted(path) + ": " + std::strerror(errno);
}

// What the checks learn of a member before anything is written.
struct MemberPlan {
  const MemberInput* input = nullptr;
  ArchiveEntry entry;
  std::uint64_t size = 0;
};

std::string planMember(const MemberInput& input, MemberPlan& plan) {
  plan.input = &input;
  const std::string name = baseNameOf(input.path);
  if (std::optional<std::string> fault = checkMemberName(name)) {
    return "cannot store " + quoted(input.path) + ": " + *fault;
  }
  host::FileFacts facts;
  if (!host::inspectFile(input.path, facts)) return hostError("cannot read", input.path);
  if (facts.kind == host::FileKind::directory) return "cannot read " + quoted(input.path) + ": it is a directory";
  if (facts.kind != host::FileKind::regular) return "cannot read " + quoted(input.path) + ": not a regular file";
  if (facts.size > kMaxMemberSize) {
    return "cannot store " + quoted(input.path) + ": larger than 4 GiB - 1 bytes";
  }
  std::optional<DosStamp> stamp = dosStampFromHostTime(facts.modified);
  if (!stamp) {
    return "cannot store " + quoted(input.path) +
           ": its modification time lies before 1980 or after 2107";
  }
  std::memcpy(plan.entry.name, name.c_str(), name.size() + 1);
  plan.entry.attribute = input.attribute;
  plan.entry.date = stamp->date;
  plan.entry.time = stamp->time;
  plan.size = facts.size;
  return {};
}

// Reads a whole file; it may have changed since it was checked.
std::string readWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
  const int fd = host::openForReading(path);
  if (fd < 0) return hostError("cannot read", path);
  bytes.clear();
  std::uint8_t buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      std::string error = hostError("cannot read", path);
      ::close(fd);
      return error;
    }
    if (got == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + got);
    if (bytes.size() > kMaxMemberSize) {
      ::close(fd);
      return "cannot store " + quoted(path) + ": larger than 4 GiB - 1 bytes";
    }
  }
  ::close(fd);
  return {};
}

// One call writes at most 1 GiB: Windows' write takes a count of 32 bits.
bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kLargestWrite = std::size_t{1} << 30;
  while (size > 0) {
    const ssize_t done = ::write(fd, data, size < kLargestWrite ? size : kLargestWrite);
    if (done < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += done;
    size -= static_cast<std::size_t>(done);
  }
  return true;
}

// The archive under its temporary name; removed unless committed, also
// when an interrupt ends the program (interrupt_exit.h).
class TemporaryArchive {
 public:
  explicit TemporaryArchive(const std::string& finalPath) : finalPath_(finalPath) {}
  ~TemporaryArchive() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty()) interrupt::removeHeldFile();  // it is the file held
  }

  std::string create() {
    std::string name = finalPath_ + ".tmp-XXXXXX";  // same folder, so rename works
    interrupt::Deferral deferral;  // made and held as one step
    fd_ = host::createTemporaryFile(name);
    if (fd_ < 0) return hostError("cannot write", finalPath_);
    if (!interrupt::holdFile(name.c_str())) {
      ::unlink(name.c_str());
      return "cannot write " + quoted(finalPath_) + ": the path is too long";
    }
    path_ = name;
    return {};
  }

  int fd() const { return fd_; }

  std::string commit() {
    if (!host::syncFile(fd_) || ::close(fd_) != 0) {
      fd_ = -1;
      return hostError("cannot write", finalPath_);
    }
    fd_ = -1;
    interrupt::Deferral deferral;
    if (!host::replaceFile(path_, finalPath_)) return hostError("cannot write", finalPath_);
    interrupt::releaseFile();
    path_.clear();
    return {};
  }

 private:
  std::string finalPath_;
  std::string path_;
  int fd_ = -1;
};

}  // namespace

std::optional<DosStamp> dosStampFromHostTime(std::time_t when) {
  std::tm local{};
  if (!host::localTime(when, local)) return std::nullopt;
  const int year = local.tm_year + 1900;
  if (year < 1980 || year > 2107) return std::nullopt;
  DosStamp stamp;
  stamp.date = static_cast<std::uint16_t>(((year - 1980) << 9) | ((local.tm_mon + 1) << 5) |
                                          local.tm_mday);
  const int halfSeconds = local.tm_sec / 2 > 29 ? 29 : local.tm_sec / 2;  // a leap second
  stamp.time = static_cast<std::uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) |
                                          halfSeconds);
  return stamp;
}

std::string baseNameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of(host::kPathSeparators);
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::optional<std::string> checkMemberName(const std::string& baseName) {
  if (baseName.empty()) return std::string("it has no file name");
  if (baseName.size() > kMaxNameLength) {
    return "its name " + quoted(baseName) + " is longer than 12 characters";
  }
  for (unsigned char c : baseName) {
    if (c == '/' || c == '\\' || c == ':') {
      return "its name " + quoted(baseName) + " holds '/', '\\' or ':'";
    }
    if (c < 0x20 || c > 0x7E) return std::string("its name holds a non-printable byte");
  }
  return std::nullopt;
}

std::string packArchive(const std::string& archivePath, const std::vector<MemberInput>& members,
                        const EncoderOptions& options) {
  if (members.empty()) return "no files to store";
  if (members.size() > kMaxEntries) {
    return "too many files: " + std::to_string(members.size()) +
           " (the directory holds at most 65535)";
  }
  std::vector<MemberPlan> plans(members.size());
  for (std::size_t i = 0; i < members.size(); ++i) {
    std::string fault = planMember(members[i], plans[i]);
    if (!fault.empty()) return fault;
  }

  TemporaryArchive archive(archivePath);
  if (std::string fault = archive.create(); !fault.empty()) return fault;
  const std::uint64_t directoryEnd = kHeaderSize + kEntrySize * plans.size();
  std::vector<std::uint8_t> head(directoryEnd, 0);  // directory filled in at the end
  if (!writeAll(archive.fd(), head.data(), head.size())) return hostError("cannot write", archivePath);

  std::uint64_t offset = directoryEnd;
  std::vector<std::uint8_t> contents;
  for (MemberPlan& plan : plans) {
    if (std::string fault = readWholeFile(plan.input->path, contents); !fault.empty()) return fault;
    plan.entry.size = static_cast<std::uint32_t>(contents.size());
    if (contents.empty()) continue;  // no stream; base is never used
    if (offset > kMaxBase) return "the archive would pass the 4 GiB reach of its offsets";
    plan.entry.base = static_cast<std::uint32_t>(offset);
    const EncodedStream stream = encodeStream(contents, options);
    if (!writeAll(archive.fd(), stream.bytes.data(), stream.bytes.size())) {
      return hostError("cannot write", archivePath);
    }
    offset += stream.bytes.size();
  }

  std::memcpy(head.data(), kSignature, sizeof kSignature);
  writeLe16(head.data() + 4, static_cast<std::uint16_t>(plans.size()));
  for (std::size_t i = 0; i < plans.size(); ++i) {
    encodeEntry(plans[i].entry, head.data() + kHeaderSize + i * kEntrySize);
  }
  if (::lseek(archive.fd(), 0, SEEK_SET) != 0 || !writeAll(archive.fd(), head.data(), head.size())) {
    return hostError("cannot write", archivePath);
  }
  return archive.commit();
}

}  // namespace qrz::pk

/*
 * Packs files into one archive. All inputs are checked and planned first; then a zeroed header and
 * directory go into a temporary file, the members' streams follow one after another, and the head
 * is written again once sizes and offsets are known. A commit at the end renames the file to its
 * final name, and a return before that discards it. Faults travel up as message strings, an empty
 * one meaning success.
 */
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
// One call reads or writes at most 1 GiB: Windows' read and write take a
// count of 32 bits.
constexpr std::size_t kLargestTransfer = std::size_t{1} << 30;

std::string quoted(const std::string& text) { return "'" + text + "'"; }

// Reads errno, so it must be called before anything else that could change it.
std::string hostError(const std::string& what, const std::string& path) {
  return what + " " + quoted(path) + ": " + std::strerror(errno);
}

// What the checks learn of a member before anything is written.
struct MemberPlan {
  // Points into the caller's `members`, which has to outlive the plan.
  const MemberInput* input = nullptr;
  ArchiveEntry entry;
  // The size at the time of the check, used for the watcher's figures. The directory gets the
  // count of bytes really read.
  std::uint64_t size = 0;
};

// Fills all of the entry but size and base, which are known after the member is packed. The name
// is checked before the file is looked at.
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
  // checkMemberName has bounded the length, so the name and its terminating zero take at most
  // kMaxNameLength + 1 bytes.
  std::memcpy(plan.entry.name, name.c_str(), name.size() + 1);
  plan.entry.attribute = input.attribute;
  plan.entry.date = stamp->date;
  plan.entry.time = stamp->time;
  plan.size = facts.size;
  return {};
}

// The member's input, read a piece at a time as the encoder asks; the file
// may have changed since it was checked, so its size is what it yields, and
// a file grown past what a member can hold is refused.
class MemberInputFile {
 public:
  MemberInputFile(const std::string& path, PackWatcher* watcher) : path_(path), watcher_(watcher) {}
  ~MemberInputFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  MemberInputFile(const MemberInputFile&) = delete;
  MemberInputFile& operator=(const MemberInputFile&) = delete;

  std::string open() {
    fd_ = host::openForReading(path_);
    return fd_ < 0 ? hostError("cannot read", path_) : std::string();
  }

  // Returns the bytes read, 0 at the end of the file, or -1 with the reason left in fault_ for
  // packMember to collect.
  std::ptrdiff_t read(std::uint8_t* buffer, std::size_t room) {
    for (;;) {
      const ssize_t got = ::read(fd_, buffer, room < kLargestTransfer ? room : kLargestTransfer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        fault_ = hostError("cannot read", path_);
        return -1;
      }
      total_ += static_cast<std::uint64_t>(got);
      // Exactly 0xFFFFFFFF bytes still pass; one more is refused, as the total would no longer fit
      // the entry's 32-bit size.
      if (total_ > kMaxMemberSize) {
        fault_ = "cannot store " + quoted(path_) + ": larger than 4 GiB - 1 bytes";
        return -1;
      }
      if (watcher_ && got > 0) watcher_->inputRead(static_cast<std::uint64_t>(got));
      return got;
    }
  }

  const std::string& fault() const { return fault_; }

 private:
  std::string path_;
  PackWatcher* watcher_;
  int fd_ = -1;
  std::uint64_t total_ = 0;
  std::string fault_;
};

// A write may take less than it was given: if 4 of 10 bytes go out, the loop goes on with the
// other 6. On false, errno still tells why.
bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t done = ::write(fd, data, size < kLargestTransfer ? size : kLargestTransfer);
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
  // path_ is set from the moment the file is held until commit succeeds, so it tells whether there
  // is a file to remove.
  ~TemporaryArchive() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty()) interrupt::removeHeldFile();  // it is the file held
  }

  std::string create() {
    std::string name = finalPath_ + ".tmp-XXXXXX";  // same folder, so rename works
    interrupt::Deferral deferral;  // made and held as one step
    fd_ = host::createTemporaryFile(name);
    if (fd_ < 0) return hostError("cannot write", finalPath_);
    // If the name cannot be held, path_ is still empty and the destructor would leave the file
    // behind, so it is unlinked here.
    if (!interrupt::holdFile(name.c_str())) {
      ::unlink(name.c_str());
      return "cannot write " + quoted(finalPath_) + ": the path is too long";
    }
    path_ = name;
    return {};
  }

  int fd() const { return fd_; }

  // Sync and close come before the rename because either may report a write error late; the final
  // name must not go to a file whose data did not arrive. After a failure path_ is still set, so
  // the destructor removes the temporary file.
  std::string commit() {
    if (!host::syncFile(fd_) || ::close(fd_) != 0) {
      fd_ = -1;
      return hostError("cannot write", finalPath_);
    }
    fd_ = -1;
    // An interrupt waits until the file is both renamed and released, so it cannot fall between
    // the two.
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

// Streams the member's file through the encoder into the archive at its
// current end.
std::string packMember(MemberPlan& plan, int archiveFd, const std::string& archivePath, const EncoderOptions& options,
                       PackWatcher* watcher, std::uint64_t& streamBytes) {
  MemberInputFile input(plan.input->path, watcher);
  if (std::string fault = input.open(); !fault.empty()) return fault;
  // The message is made inside the write callback, while errno is fresh; by the time the encoder
  // returns, it may have changed.
  std::string writeFault;
  StreamEnds ends;
  ends.read = [&input](std::uint8_t* buffer, std::size_t room) { return input.read(buffer, room); };
  ends.write = [&](const std::uint8_t* bytes, std::size_t count) {
    if (writeAll(archiveFd, bytes, count)) return true;
    writeFault = hostError("cannot write", archivePath);
    return false;
  };
  const StreamedMember member = encodeStreamed(ends, options);
  switch (member.outcome) {
    case StreamOutcome::done:
      break;
    case StreamOutcome::readFailed:
      return input.fault();
    case StreamOutcome::writeFailed:
      return writeFault;
    case StreamOutcome::outOfMemory:
      return "cannot store " + quoted(plan.input->path) + ": out of memory";
  }
  // The cast loses nothing, since MemberInputFile::read fails before the total passes 32 bits.
  plan.entry.size = static_cast<std::uint32_t>(member.inputBytes);
  streamBytes = member.streamBytes;
  return {};
}

}  // namespace

// The year has 7 bits counted from 1980, hence the range up to 1980 + 127 = 2107.
std::optional<DosStamp> dosStampFromHostTime(std::time_t when) {
  std::tm local{};
  if (!host::localTime(when, local)) return std::nullopt;
  const int year = local.tm_year + 1900;
  if (year < 1980 || year > 2107) return std::nullopt;
  DosStamp stamp;
  // tm_mon counts from 0, the DOS month from 1. 5 March 1994 gives 14 << 9 | 3 << 5 | 5 = 0x1C65.
  stamp.date = static_cast<std::uint16_t>(((year - 1980) << 9) | ((local.tm_mon + 1) << 5) |
                                          local.tm_mday);
  // Seconds are halved, rounding down: 31 becomes 15, read back as 30. Second 60 would give 30,
  // beyond the last valid value, so it is held at 29.
  const int halfSeconds = local.tm_sec / 2 > 29 ? 29 : local.tm_sec / 2;  // a leap second
  stamp.time = static_cast<std::uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) |
                                          halfSeconds);
  return stamp;
}

// A path that ends in a separator gives an empty name, which checkMemberName then refuses.
std::string baseNameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of(host::kPathSeparators);
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::optional<std::string> checkMemberName(const std::string& baseName) {
  if (baseName.empty()) return std::string("it has no file name");
  if (baseName.size() > kMaxNameLength) {
    return "its name " + quoted(baseName) + " is longer than 12 characters";
  }
  // Backslash and colon are refused even where the host allows them in file names. A letter
  // outside ASCII fails too, as its UTF-8 bytes lie above 0x7E.
  for (unsigned char c : baseName) {
    if (c == '/' || c == '\\' || c == ':') {
      return "its name " + quoted(baseName) + " holds '/', '\\' or ':'";
    }
    if (c < 0x20 || c > 0x7E) return std::string("its name holds a non-printable byte");
  }
  return std::nullopt;
}

// Returns an empty string on success, else the message. `watcher` may be null.
std::string packArchive(const std::string& archivePath, const std::vector<MemberInput>& members,
                        const EncoderOptions& options, PackWatcher* watcher) {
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

  // Created after all the plans hold, so a bad input leaves the disk untouched.
  TemporaryArchive archive(archivePath);
  if (std::string fault = archive.create(); !fault.empty()) return fault;
  const std::uint64_t directoryEnd = kHeaderSize + kEntrySize * plans.size();
  std::vector<std::uint8_t> head(directoryEnd, 0);  // directory filled in at the end
  if (!writeAll(archive.fd(), head.data(), head.size())) return hostError("cannot write", archivePath);

  std::uint64_t offset = directoryEnd;
  if (watcher) {
    std::uint64_t total = 0;
    for (const MemberPlan& plan : plans) total += plan.size;
    watcher->packingStarted(total);
  }
  for (MemberPlan& plan : plans) {
    if (watcher) watcher->memberStarted(plan.entry.name, plan.size);
    std::uint64_t streamBytes = 0;
    if (std::string fault = packMember(plan, archive.fd(), archivePath, options, watcher, streamBytes);
        !fault.empty()) {
      return fault;
    }
    // An empty member has no stream; its base is never used.
    if (plan.entry.size != 0) {
      // `offset` is still where this stream began, as it moves on below. The limit is on the start
      // alone: the last stream may run past 4 GiB.
      if (offset > kMaxBase) return "the archive would pass the 4 GiB reach of its offsets";
      plan.entry.base = static_cast<std::uint32_t>(offset);
    }
    offset += streamBytes;
  }
  std::memcpy(head.data(), kSignature, sizeof kSignature);
  // The cast is exact because the count was checked against kMaxEntries above.
  writeLe16(head.data() + 4, static_cast<std::uint16_t>(plans.size()));
  for (std::size_t i = 0; i < plans.size(); ++i) {
    encodeEntry(plans[i].entry, head.data() + kHeaderSize + i * kEntrySize);
  }
  // The head has the same length as the zeros written at the start, so it covers just them and the
  // first stream behind it stays whole.
  if (::lseek(archive.fd(), 0, SEEK_SET) != 0 || !writeAll(archive.fd(), head.data(), head.size())) {
    return hostError("cannot write", archivePath);
  }
  return archive.commit();
}

}  // namespace qrz::pk

// WritePrivateProfileStringA: an edit of the file's text that changes only
// the lines it must, written to a new file that replaces the old one whole.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <string_view>

#include "platform/drive_paths.h"
#include "platform/guarded.h"
#include "platform/host_io.h"
#include "platform/profile_functions.h"
#include "platform/profile_lines.h"
#include "platform/profile_write_guard.h"

namespace qrz::platform {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The value as a key line holds it: leading blanks would be lost on
// reading anyway.
std::string_view storedValue(std::string_view value) {
  const auto first = value.find_first_not_of(" \t");
  return first == std::string_view::npos ? std::string_view{} : value.substr(first);
}

std::string keyLine(std::string_view name, std::string_view value) {
  std::string line(name);
  ((line += '=') += storedValue(value)) += kLineEnd;
  return line;
}

// Whether the line already holds the value, with the blanks around it that
// do not count: then the write leaves the line as it is spelled.
bool holdsValue(const ProfileLine& line, std::string_view value) {
  return trimBlanks(line.rawValue) == storedValue(value);
}

// Replaces bytes [from, to) of the text with `insert`.
std::string spliced(std::string_view text, std::size_t from, std::size_t to, std::string_view insert) {
  std::string result(text.substr(0, from));
  (result += insert) += text.substr(to);
  return result;
}

// Inserts a new line after the given line, giving that line an end first
// when it is the file's unterminated last line.
std::string insertedAfter(const ProfileText& profile, const ProfileLine& line, const std::string& newLine) {
  const std::string_view prefix = line.next == line.end ? kLineEnd : std::string_view{};
  return spliced(profile.text, line.next, line.next, std::string(prefix) + newLine);
}

std::string appendedSection(const ProfileText& profile, std::string_view section, const std::string& newLine) {
  std::string block;
  if (!profile.lines.empty() && profile.lines.back().next == profile.lines.back().end) block += kLineEnd;
  ((block += '[') += section) += ']';
  (block += kLineEnd) += newLine;
  const std::size_t at = profile.lines.empty() ? profile.firstLineAt : profile.lines.back().next;
  return spliced(profile.text, at, at, block);
}

std::string withValue(const ProfileText& profile, std::string_view section, std::string_view key,
                      std::string_view value) {
  const std::optional<std::size_t> header = profile.findSection(section);
  if (!header) return appendedSection(profile, section, keyLine(key, value));
  if (const std::optional<std::size_t> found = profile.findKeyForWriting(*header, key)) {
    const ProfileLine& line = profile.lines[*found];
    if (holdsValue(line, value)) return std::string(profile.text);
    return spliced(profile.text, line.begin, line.next, keyLine(line.name, value));
  }
  // A new key goes after the section's last key, or after its header.
  std::size_t after = *header;
  const std::size_t end = profile.sectionEnd(*header);
  for (std::size_t i = *header + 1; i < end; ++i) {
    if (isKeyForWriting(profile.lines[i])) after = i;
  }
  return insertedAfter(profile, profile.lines[after], keyLine(key, value));
}

std::string withoutKey(const ProfileText& profile, std::string_view section, std::string_view key) {
  const std::optional<std::size_t> header = profile.findSection(section);
  const std::optional<std::size_t> found = header ? profile.findKeyForWriting(*header, key) : std::nullopt;
  if (!found) return std::string(profile.text);
  const ProfileLine& line = profile.lines[*found];
  return spliced(profile.text, line.begin, line.next, {});
}

std::string withoutSection(const ProfileText& profile, std::string_view section) {
  const std::optional<std::size_t> header = profile.findSection(section);
  if (!header) return std::string(profile.text);
  const std::size_t end = profile.sectionEnd(*header);
  const std::size_t to = end < profile.lines.size() ? profile.lines[end].begin : profile.lines.back().next;
  return spliced(profile.text, profile.lines[*header].begin, to, {});
}

std::string edited(std::string_view text, const char* section, const char* key, const char* value) {
  const ProfileText profile = parseProfile(text);
  const std::string_view sectionName = trimBlanks(section);
  if (key == nullptr) return withoutSection(profile, sectionName);
  if (value == nullptr) return withoutKey(profile, sectionName, trimBlanks(key));
  return withValue(profile, sectionName, trimBlanks(key), value);
}

// The file a write starts from: its bytes and what the new file keeps of
// it, or none when there is no file yet; `refused` when it may not be
// written.
struct Existing {
  bool refused = false;
  std::optional<std::string> bytes;
  struct stat info {};
};

// Opening for writing asks the host whether this user may write the file.
// A file without write permission bits carries the read-only attribute,
// which even the superuser heeds.
Existing readExisting(const std::string& host) {
  const int fd = ::open(host.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Existing{errno != ENOENT, std::nullopt, {}};
  Existing existing;
  if (::fstat(fd, &existing.info) != 0 || !S_ISREG(existing.info.st_mode) || (existing.info.st_mode & 0222) == 0) {
    existing.refused = true;
  } else {
    existing.bytes = readDescriptor(fd);
    existing.refused = !existing.bytes;
  }
  ::close(fd);
  return existing;
}

// The new file keeps the permission bits, and the owner when the process
// may give it one.
FileAttributes keptAttributes(const struct stat& info) {
  FileAttributes attributes{info.st_mode & 07777, std::nullopt, std::nullopt};
  if (::geteuid() == 0) attributes.owner = std::pair{info.st_uid, info.st_gid};
  return attributes;
}

bool writeProfile(const std::string& host, const char* section, const char* key, const char* value) {
  const Existing existing = readExisting(host);
  if (existing.refused) return false;
  if (!existing.bytes) {
    if (key == nullptr || value == nullptr) return true;  // nothing to delete
    return replaceHostFile(host, edited({}, section, key, value), FileAttributes{newFileMode(), {}, {}});
  }
  const std::string after = edited(*existing.bytes, section, key, value);
  return after == *existing.bytes || replaceHostFile(host, after, keptAttributes(existing.info));
}

}  // namespace

bool WritePrivateProfileStringA(const char* section, const char* key, const char* value,
                                const char* fileName) noexcept {
  return guarded(false, [&]() -> bool {
    if (fileName == nullptr || !profileWriteAllowed(section, key, value)) return false;
    const std::optional<std::string> host = writableHostPathOf(fileName);
    return host && writeProfile(*host, section, key, value);
  });
}

}  // namespace qrz::platform

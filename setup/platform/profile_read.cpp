// GetPrivateProfileStringA and GetPrivateProfileIntA.
#include <cstring>
#include <string>
#include <string_view>

#include "platform/drive_paths.h"
#include "platform/guarded.h"
#include "platform/host_io.h"
#include "platform/profile_functions.h"
#include "platform/profile_lines.h"
#include "platform/text_buffer.h"

namespace qrz::platform {
namespace {

// GetPrivateProfileIntA reads the value as a text into a buffer of this
// size, so it sees only the first 29 characters of a longer value.
constexpr std::size_t kIntegerTextCapacity = 30;

// The default as it is returned: null reads as empty; trailing blanks go,
// but never the first character; one pair of double quotes around the
// whole of it goes, as around a value in the file.
std::string_view defaultText(const char* defaultValue) {
  if (defaultValue == nullptr) return {};
  std::string_view text = defaultValue;
  while (text.size() > 1 && text.back() == ' ') text.remove_suffix(1);
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  return text;
}

// A NUL-separated list, as Windows cuts it: it must fit with a byte to
// spare; otherwise it is cut to size - 2 bytes and ended by two NULs.
std::uint32_t copyList(const std::string& names, char* buffer, std::uint32_t size) {
  const std::string list = names + '\0';
  if (list.size() < size) {
    std::memcpy(buffer, list.data(), list.size());
    return static_cast<std::uint32_t>(list.size() - 1);
  }
  if (size == 0) return 0;
  if (size == 1) {
    buffer[0] = '\0';
    return 0;
  }
  std::memcpy(buffer, list.data(), size - 2);
  buffer[size - 2] = '\0';
  buffer[size - 1] = '\0';
  return size - 2;
}

std::string sectionNames(const ProfileText& profile) {
  std::string names;
  for (const ProfileLine& line : profile.lines) {
    if (line.kind == ProfileLine::Kind::kSection) (names += line.name) += '\0';
  }
  return names;
}

std::string keyNames(const ProfileText& profile, std::size_t header) {
  std::string names;
  const std::size_t end = profile.sectionEnd(header);
  for (std::size_t i = header + 1; i < end; ++i) {
    const ProfileLine& line = profile.lines[i];
    if (line.kind == ProfileLine::Kind::kKey && !line.comment) (names += line.name) += '\0';
  }
  return names;
}

std::uint32_t copyValue(std::string_view value, char* buffer, std::uint32_t size) {
  return static_cast<std::uint32_t>(copyCut(value, buffer, size));
}

// The value of a key, if the section and key are there.
std::optional<std::string_view> lookUp(const ProfileText& profile, std::string_view section,
                                       std::string_view key) {
  const std::optional<std::size_t> header = profile.findSection(trimBlanks(section));
  if (!header) return std::nullopt;
  const std::optional<std::size_t> line = profile.findKey(*header, trimBlanks(key));
  if (!line) return std::nullopt;
  return valueOf(profile.lines[*line]);
}

// The file's bytes; empty when it cannot be read, since a missing profile
// file reads as an empty one.
std::string profileBytes(const char* fileName) {
  if (fileName == nullptr) return {};
  const std::optional<std::string> host = hostPathOf(fileName);
  if (!host) return {};
  return readHostFile(*host).value_or(std::string{});
}

}  // namespace

std::uint32_t GetPrivateProfileStringA(const char* section, const char* key,
                                       const char* defaultValue, char* buffer,
                                       std::uint32_t size, const char* fileName) noexcept {
  if (buffer == nullptr) return 0;
  const auto read = [&]() -> std::optional<std::uint32_t> {
    const std::string bytes = profileBytes(fileName);
    const ProfileText profile = parseProfile(bytes);
    if (section == nullptr) return copyList(sectionNames(profile), buffer, size);
    if (key == nullptr) {
      const std::optional<std::size_t> header = profile.findSection(trimBlanks(section));
      const std::string names = header ? keyNames(profile, *header) : std::string{};
      if (!names.empty()) return copyList(names, buffer, size);
      return copyValue(defaultText(defaultValue), buffer, size);
    }
    const std::optional<std::string_view> value = lookUp(profile, section, key);
    return copyValue(value.value_or(defaultText(defaultValue)), buffer, size);
  };
  if (const std::optional<std::uint32_t> copied = guarded(std::optional<std::uint32_t>{}, read)) return *copied;
  // Out of memory: the caller still gets a text, the empty one.
  if (size > 0) buffer[0] = '\0';
  return 0;
}

std::uint32_t GetPrivateProfileIntA(const char* section, const char* key, int defaultValue,
                                    const char* fileName) noexcept {
  return guarded(static_cast<std::uint32_t>(defaultValue), [&]() -> std::uint32_t {
    const auto fallback = static_cast<std::uint32_t>(defaultValue);
    if (section == nullptr || key == nullptr) return fallback;
    const std::string bytes = profileBytes(fileName);
    const std::optional<std::string_view> value = lookUp(parseProfile(bytes), section, key);
    if (!value || value->empty()) return fallback;
    std::string_view digits = trimBlanks(value->substr(0, kIntegerTextCapacity - 1));
    const bool negative = !digits.empty() && digits.front() == '-';
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
    std::uint32_t number = 0;
    for (const char c : digits) {
      if (c < '0' || c > '9') break;
      number = number * 10u + static_cast<std::uint32_t>(c - '0');  // wraps modulo 2^32
    }
    return negative ? 0u - number : number;
  });
}

}  // namespace qrz::platform

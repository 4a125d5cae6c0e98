// The line structure of a profile file, as the profile functions read it.
// Line records point into the file's text, which must outlive them.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/system_text.h"

namespace qrz::platform {

struct ProfileLine {
  // kBare is a line of text without "=": reads never find it, but a write
  // takes it as a key of that name with an empty value, as Windows does.
  enum class Kind { kOther, kSection, kKey, kBare };
  Kind kind = Kind::kOther;
  bool comment = false;         // starts with ";": found as a key, never listed
  std::size_t begin = 0;        // offset of the line's first byte
  std::size_t end = 0;          // offset of its line end (or of the text's end)
  std::size_t next = 0;         // offset of the next line
  std::string_view name;        // section or key name, blanks around it cut
  std::string_view rawValue;    // what follows the first "=" of a key line
};

struct ProfileText {
  std::string_view text;
  std::vector<ProfileLine> lines;
  std::size_t firstLineAt = 0;  // after a byte order mark
  // The index of the first section of that name, if any.
  std::optional<std::size_t> findSection(std::string_view name) const;
  // The index of the first line after the section's header that is not in
  // the section: the next header, or the number of lines.
  std::size_t sectionEnd(std::size_t header) const;
  // The index of the first key of that name in the section, if any: as a
  // read finds it, or as a write does (bare lines included).
  std::optional<std::size_t> findKey(std::size_t header, std::string_view name) const;
  std::optional<std::size_t> findKeyForWriting(std::size_t header, std::string_view name) const;
};

// Whether a write takes the line as a key: one with "=" or a bare one.
bool isKeyForWriting(const ProfileLine& line);

// Splits the text into lines. A UTF-8 byte order mark at the start and one
// Ctrl-Z at the end are not part of any line.
ProfileText parseProfile(std::string_view text);

// A key's value as it reads: up to a NUL, blanks around it cut, one pair of
// matching quotes around the whole of it removed.
std::string_view valueOf(const ProfileLine& line);

}  // namespace qrz::platform

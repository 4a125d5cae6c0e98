/*
 * Cuts a profile text into line records and looks up sections and keys among them. parseProfile
 * finds the line bounds and classify fills in the kind, name and raw value, all as offsets or
 * views into the text, without copying. A section is known by the index of its header and runs to
 * the next header; searches go in file order, so the first of duplicates wins.
 */
#include "platform/profile_lines.h"

#include <algorithm>

namespace qrz::platform {
namespace {

constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";
constexpr char kCtrlZ = '\x1a';

ProfileLine classify(std::string_view text, std::size_t begin, std::size_t end) {
  ProfileLine line;
  line.begin = begin;
  line.end = end;
  const std::string_view content = trimBlanks(text.substr(begin, end - begin));
  if (content.empty()) return line;
  // The mark does not end the classification: "; a=1" still becomes a key line, named "; a".
  line.comment = content.front() == ';';
  const auto close = content.rfind(']');
  // Without a "]" the line is no header and is judged by its "=": "[ab=1" is a key named "[ab".
  if (content.front() == '[' && close != std::string_view::npos) {
    // The name runs to the last "]"; anything after it is ignored.
    line.kind = ProfileLine::Kind::kSection;
    line.name = trimBlanks(content.substr(1, close - 1));
    return line;
  }
  const auto equals = content.find('=');
  if (equals == std::string_view::npos) {
    line.kind = ProfileLine::Kind::kBare;
    line.name = content;
    return line;
  }
  line.kind = ProfileLine::Kind::kKey;
  line.name = trimBlanks(content.substr(0, equals));
  // Only the first "=" splits the line, so "a=b=c" has the name "a" and the raw value "b=c".
  line.rawValue = content.substr(equals + 1);
  return line;
}

template <typename IsKey>
std::optional<std::size_t> firstKeyNamed(const ProfileText& profile, std::size_t header, std::string_view name,
                                         IsKey isKey) {
  const std::size_t end = profile.sectionEnd(header);
  for (std::size_t i = header + 1; i < end; ++i) {
    if (isKey(profile.lines[i]) && sameIgnoringCase(profile.lines[i].name, name)) return i;
  }
  return std::nullopt;
}

}  // namespace

std::string_view valueOf(const ProfileLine& line) {
  std::string_view value = line.rawValue.substr(0, line.rawValue.find('\0'));
  value = trimBlanks(value);
  // Blanks go before the quotes, so those inside the quotes survive. The size test keeps a lone
  // quote from counting as both ends of a pair.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return value;
}

ProfileText parseProfile(std::string_view text) {
  ProfileText profile{text, {}, 0};
  std::size_t start = text.substr(0, 3) == kByteOrderMark ? kByteOrderMark.size() : 0;
  profile.firstLineAt = start;
  const std::size_t stop = !text.empty() && text.back() == kCtrlZ ? text.size() - 1 : text.size();
  while (start < stop) {
    // The min covers a last line without a line end, where the search gives npos, and keeps the
    // line short of a closing Ctrl-Z.
    const std::size_t end = std::min(text.find_first_of("\r\n", start), stop);
    std::size_t next = end;
    // CR LF is stepped over as one end: in "a\r\nb" the next line starts at 3, in "a\rb" at 2. A
    // text that finishes with a line end gets no extra empty record.
    if (next < stop) next += text.compare(next, 2, "\r\n") == 0 && next + 1 < stop ? 2 : 1;
    ProfileLine line = classify(text, start, end);
    line.next = next;
    profile.lines.push_back(line);
    start = next;
  }
  return profile;
}

std::optional<std::size_t> ProfileText::findSection(std::string_view name) const {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].kind == ProfileLine::Kind::kSection && sameIgnoringCase(lines[i].name, name)) return i;
  }
  return std::nullopt;
}

std::size_t ProfileText::sectionEnd(std::size_t header) const {
  std::size_t i = header + 1;
  while (i < lines.size() && lines[i].kind != ProfileLine::Kind::kSection) ++i;
  return i;
}

bool isKeyForWriting(const ProfileLine& line) {
  return line.kind == ProfileLine::Kind::kKey || line.kind == ProfileLine::Kind::kBare;
}

std::optional<std::size_t> ProfileText::findKey(std::size_t header, std::string_view name) const {
  return firstKeyNamed(*this, header, name, [](const ProfileLine& line) { return line.kind == ProfileLine::Kind::kKey; });
}

std::optional<std::size_t> ProfileText::findKeyForWriting(std::size_t header, std::string_view name) const {
  return firstKeyNamed(*this, header, name, isKeyForWriting);
}

}  // namespace qrz::platform

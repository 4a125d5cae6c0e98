/*
 * Reads and edits the component and font set entries of an installation script held in memory.
 * Each public function parses the script text afresh, and the parsed lines are views into that
 * text, so no state outlives a call but the text must stay alive during it. Listing finds the
 * sections, orders them by position and turns their keys into parts, while an edit uses the
 * position of a view to cut the script and splice in the new text.
 */
#include "script_parts.h"

#include <algorithm>

#include "platform/profile_lines.h"
#include "platform/system_text.h"

namespace qrz::kit {
namespace {

using platform::ProfileLine;
using platform::ProfileText;

struct PartSection {
  const char* name;
  PartKind kind;
};
constexpr PartSection kPartSections[] = {
    {"server", PartKind::kHome}, {"USER", PartKind::kUser}, {"FONTS", PartKind::kFontSet}};

// Reads digits up to the first other character: "12A" gives 12, while "A" gives none rather than
// 0. At the bound of 2^60 a further digit makes at most about 1.15e19, which still fits in 64 bits
// before it is cut back.
std::optional<std::uint64_t> leadingNumber(std::string_view value) {
  std::size_t digits = 0;
  std::uint64_t number = 0;
  for (; digits < value.size() && value[digits] >= '0' && value[digits] <= '9'; ++digits) {
    // Held at a bound far above any Kb a size can be, so it never wraps.
    number = std::min<std::uint64_t>(number * 10 + static_cast<std::uint64_t>(value[digits] - '0'),
                                     std::uint64_t{1} << 60);
  }
  if (digits == 0) return std::nullopt;
  return number;
}

// "12A" and "A" pass; "12" fails for its last character, and "12AB" fails because "A" stands where
// a digit must.
bool isWellFormed(std::string_view value) {
  if (value.empty()) return false;
  const char letter = value.back();
  if ((letter >= '0' && letter <= '9') || letter == ' ' || letter == '\t') return false;
  for (std::size_t i = 0; i + 1 < value.size(); ++i) {
    if (value[i] < '0' || value[i] > '9') return false;
  }
  return true;
}

ScriptPart partOf(const PartSection& section, const ProfileLine& line) {
  ScriptPart part;
  part.kind = section.kind;
  part.section = section.name;
  part.key = std::string(line.name);
  part.value = std::string(platform::valueOf(line));
  part.letter = part.value.empty() ? '\0' : part.value.back();
  part.sizeKb = leadingNumber(part.value);
  part.wellFormed = isWellFormed(part.value);
  return part;
}

// The keys of one section as a read lists them, each once.
void addSectionParts(const ProfileText& profile, std::size_t header, const PartSection& section,
                     std::vector<ScriptPart>& parts) {
  const std::size_t end = profile.sectionEnd(header);
  for (std::size_t i = header + 1; i < end; ++i) {
    const ProfileLine& line = profile.lines[i];
    if (line.kind != ProfileLine::Kind::kKey || line.comment) continue;
    // When a key occurs twice, findKey gives one index for both lines, so the line a read would
    // not use is skipped.
    if (profile.findKey(header, line.name) != i) continue;
    parts.push_back(partOf(section, line));
  }
}

std::string_view lineEndOf(const ProfileText& profile, const ProfileLine& line) {
  return profile.text.substr(line.end, line.next - line.end);
}

}  // namespace

const char* partKindName(PartKind kind) {
  switch (kind) {
    case PartKind::kHome: return "home";
    case PartKind::kUser: return "user";
    case PartKind::kFontSet: return "font set";
  }
  return "";
}

std::string partName(const ScriptPart& part) { return "[" + part.section + "] " + part.key; }

std::vector<ScriptPart> scriptParts(std::string_view script) {
  const ProfileText profile = platform::parseProfile(script);
  std::vector<std::pair<std::size_t, const PartSection*>> headers;
  for (const PartSection& section : kPartSections) {
    if (const std::optional<std::size_t> header = profile.findSection(section.name)) {
      headers.emplace_back(*header, &section);
    }
  }
  // The headers were gathered in the order of kPartSections; sorting by line index puts them in
  // the order of the script.
  std::sort(headers.begin(), headers.end());
  std::vector<ScriptPart> parts;
  for (const auto& [header, section] : headers) addSectionParts(profile, header, *section, parts);
  return parts;
}

std::string scriptValue(std::string_view script, std::string_view section, std::string_view key) {
  const ProfileText profile = platform::parseProfile(script);
  const std::optional<std::size_t> header = profile.findSection(section);
  // A missing section, a missing key and an empty value all give the same empty result.
  const std::optional<std::size_t> line = header ? profile.findKey(*header, key) : std::nullopt;
  return line ? std::string(platform::valueOf(profile.lines[*line])) : std::string{};
}

std::string withValue(std::string_view script, std::string_view section, std::string_view key,
                      std::string_view value) {
  const ProfileText profile = platform::parseProfile(script);
  const std::optional<std::size_t> header = profile.findSection(section);
  if (!header) return std::string(script);
  if (const std::optional<std::size_t> found = profile.findKey(*header, key)) {
    const ProfileLine& line = profile.lines[*found];
    const std::string_view old = platform::valueOf(line);
    // An empty value is a view at the line's end or past its "=".
    const std::size_t at = old.empty() ? line.rawValue.data() + line.rawValue.size() - script.data()
                                       : old.data() - script.data();
    // In "[server]\r\nprogram=12A\r\n" the old value starts at byte 18 and is 3 long, so bytes 0
    // to 17 and those from 21 on are kept. The offset is a difference of pointers, which holds
    // only because the views point into the caller's own script.
    std::string edited(script.substr(0, at));
    (edited += value) += script.substr(at + old.size());
    return edited;
  }
  // Starting at the header puts the key directly below it when the section has no keys yet.
  std::size_t after = *header;
  for (std::size_t i = *header + 1; i < profile.sectionEnd(*header); ++i) {
    if (profile.lines[i].kind == ProfileLine::Kind::kKey) after = i;
  }
  const ProfileLine& line = profile.lines[after];
  std::string_view lineEnd = lineEndOf(profile, line);
  std::string edited(script.substr(0, line.next));
  // A last line without a line end gets one first, or the new key would run on from it: "[FONTS]"
  // becomes "[FONTS]\r\nmisc=5M\r\n".
  if (lineEnd.empty()) edited += "\r\n";
  ((edited += key) += '=') += value;
  edited += lineEnd.empty() ? std::string_view("\r\n") : lineEnd;
  edited += script.substr(line.next);
  return edited;
}

}  // namespace qrz::kit

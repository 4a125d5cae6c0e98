// The components and font sets of an installation script, as setup reads
// them: the keys of [server] (home), [USER] (user) and [FONTS] (font sets),
// each a size in Kb and a letter ("12A"), the letter its value's last
// character; and the edit of a value that keeps every other byte of the
// script as it was, comments, order and line ends included.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qrz::kit {

enum class PartKind { kHome, kUser, kFontSet };

// "home", "user" or "font set".
const char* partKindName(PartKind kind);

struct ScriptPart {
  PartKind kind = PartKind::kHome;
  std::string section;  // "server", "USER" or "FONTS"
  std::string key;
  std::string value;
  char letter = 0;                      // the value's last character
  std::optional<std::uint64_t> sizeKb;  // its leading digits, when it has any
  // Digits and a letter ("12A"), or the letter alone ("A"); the letter no
  // digit and no blank.
  bool wellFormed = false;
};

// "[server] program", as a message names a part.
std::string partName(const ScriptPart& part);

// The parts in the order of the script: section after section as their
// headers come, keys in their order (each key once, as a read finds it).
std::vector<ScriptPart> scriptParts(std::string_view script);

// The script with the key's value replaced by `value`, every other byte
// kept; a key that is missing is added after the section's last key, with
// that line's line end. A section that is missing leaves the script as it
// is.
std::string withValue(std::string_view script, std::string_view section, std::string_view key,
                      std::string_view value);

// The value of a key, as setup reads it; empty when missing.
std::string scriptValue(std::string_view script, std::string_view section, std::string_view key);

// A size in Kb as install.ins gives it: Kb of 1024 bytes, each file
// rounded up to whole Kb.
inline std::uint64_t wholeKb(std::uint64_t bytes) { return (bytes + 1023) / 1024; }

}  // namespace qrz::kit

/*
 * Turns the bytes of a registry export file into a tree of keys, or into an error text and no keys
 * at all. The bytes are first brought to single-byte text, then cut into logical lines with hex
 * continuations joined, and the first line with content must be a version line. Parser takes the
 * remaining lines in order, because a value belongs to the key header before it. Its helpers
 * report faults as an empty optional or an error text, and the first fault ends the parse.
 */
#include "platform/registry_file.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <vector>

#include "platform/system_text.h"

namespace qrz::platform {
namespace {

constexpr std::string_view kVersion4 = "REGEDIT4";
constexpr std::string_view kVersion5 = "Windows Registry Editor Version 5.00";
// In lower case, since header paths are lowered before they are compared with these.
constexpr std::array<std::string_view, 5> kRoots{"hkey_current_user", "hkey_users", "hkey_local_machine",
                                                 "hkey_classes_root", "hkey_current_config"};

// Single bytes from UTF-16LE code units; what a single byte cannot hold
// becomes "?".
std::string narrowed(std::string_view wide) {
  std::string text;
  // The low byte comes first: 63 00 is 0x0063 and gives "c", while ac 20 is 0x20ac and gives "?".
  // An odd last byte is dropped.
  for (std::size_t i = 0; i + 1 < wide.size(); i += 2) {
    const unsigned unit = static_cast<unsigned char>(wide[i]) | static_cast<unsigned char>(wide[i + 1]) << 8;
    text += unit < 0x100 ? static_cast<char>(unit) : '?';
  }
  return text;
}

// Only a UTF-16LE mark leads to conversion; after a UTF-8 mark, or with no mark, the bytes stay as
// they are.
std::string decodedText(const std::string& bytes) {
  if (bytes.starts_with("\xff\xfe")) return narrowed(std::string_view(bytes).substr(2));
  if (bytes.starts_with("\xef\xbb\xbf")) return bytes.substr(3);
  return bytes;
}

// A quoted text with \\ and \" escapes starting at text[at] (the quote);
// moves `at` past the closing quote.
std::optional<std::string> quoted(std::string_view text, std::size_t& at) {
  if (at >= text.size() || text[at] != '"') return std::nullopt;
  std::string out;
  for (std::size_t i = at + 1; i < text.size(); ++i) {
    if (text[i] == '"') {
      at = i + 1;
      return out;
    }
    if (text[i] == '\\') {
      // Only the two known escapes pass, so a path written with single backslashes, such as
      // "c:\temp", is malformed. On failure `at` keeps its old value.
      if (i + 1 >= text.size() || (text[i + 1] != '\\' && text[i + 1] != '"')) return std::nullopt;
      // Steps to the escaped character, so that it is copied below and an escaped quote does not
      // end the text.
      ++i;
    }
    out += text[i];
  }
  return std::nullopt;
}

// Whether the line is a value with hexadecimal data: only those continue
// on the next line after a trailing "\"; a comment or a text value that
// ends in a backslash ends at its line end.
bool isHexDataLine(std::string_view text) {
  std::size_t at = 0;
  if (text.starts_with("@")) {
    at = 1;
  } else if (!quoted(text, at)) {
    return false;
  }
  const std::string_view rest = trimBlanks(text.substr(at));
  return rest.starts_with("=") && trimBlanks(rest.substr(1)).starts_with("hex");
}

// The number counts lines of the file from 1; a joined line keeps the number of its first part,
// for error messages.
struct Line {
  std::size_t number;
  std::string text;
};

// Lines with blanks cut, hex continuations ("\" at the end) joined.
std::vector<Line> logicalLines(std::string_view text) {
  std::vector<Line> lines;
  std::size_t number = 0;
  bool continues = false;
  for (const std::string_view raw : splitLines(text)) {
    const std::string_view line = trimBlanks(raw);
    ++number;
    if (continues) {
      lines.back().text += line;
    } else {
      lines.push_back({number, std::string(line)});
    }
    std::string& joined = lines.back().text;
    // Tests the joined text, not the raw line: a middle line such as "02,03,\" shows only together
    // with its start that it is hex data.
    continues = joined.ends_with('\\') && isHexDataLine(joined);
    // Without its backslash, "hex:01,\" followed by "02" joins to "hex:01,02".
    if (continues) joined.pop_back();
  }
  return lines;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Callers pass at most 8 for `most`, so the digits fit in 32 bits. "2a" gives 2, then 2 * 16 + 10
// = 42.
std::optional<std::uint32_t> hexNumber(std::string_view digits, std::size_t most) {
  if (digits.empty() || digits.size() > most) return std::nullopt;
  std::uint32_t number = 0;
  for (const char c : digits) {
    if (hexValue(c) < 0) return std::nullopt;
    number = number << 4 | static_cast<std::uint32_t>(hexValue(c));
  }
  return number;
}

// "01,02,ff": the bytes; an empty list is no bytes.
std::optional<std::string> hexBytes(std::string_view list) {
  std::string bytes;
  // Each round takes one item and trims what is left, so blanks around items do not matter. An
  // empty item, as in "01,,02", fails in hexNumber().
  while (!(list = trimBlanks(list)).empty()) {
    const auto comma = list.find(',');
    const std::optional<std::uint32_t> byte = hexNumber(trimBlanks(list.substr(0, comma)), 2);
    if (!byte) return std::nullopt;
    bytes += static_cast<char>(*byte);
    if (comma == std::string_view::npos) break;
    list = list.substr(comma + 1);
    if (trimBlanks(list).empty()) return std::nullopt;  // a trailing comma
  }
  return bytes;
}

bool isStringType(std::uint32_t type) { return type == kRegSz || type == kRegExpandSz || type == kRegMultiSz; }

// The data after "=": none for a deletion entry, an error text for a fault.
struct ParsedData {
  std::optional<RegistryValue> value;
  std::string error;
};

ParsedData typedData(std::string_view data, bool wide) {
  // Neither a value nor an error: the caller takes this as a deletion entry and stores nothing.
  if (data == "-") return {};
  if (data.starts_with("\"")) {
    std::size_t at = 0;
    std::optional<std::string> text = quoted(data, at);
    // Only blanks may follow the closing quote; even a ";" comment there makes the value
    // malformed.
    if (!text || !trimBlanks(data.substr(at)).empty()) return {std::nullopt, "a malformed text value"};
    return {RegistryValue{kRegSz, *text + '\0'}, {}};
  }
  if (data.starts_with("dword:")) {
    const std::optional<std::uint32_t> number = hexNumber(data.substr(6), 8);
    if (!number) return {std::nullopt, "a malformed dword value"};
    std::string bytes;
    // A dword is stored low byte first: 0000002a becomes 2a 00 00 00.
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(*number >> shift & 0xff);
    return {RegistryValue{kRegDword, bytes}, {}};
  }
  std::uint32_t type = kRegBinary;
  std::string_view list;
  if (data.starts_with("hex:")) {
    list = data.substr(4);
  } else if (data.starts_with("hex(") && data.find("):") != std::string_view::npos) {
    // The type number is hexadecimal and stands between "hex(" and "):". In "hex(2):63" close is
    // 5, so the type is the one character at 4 and the list starts at 7.
    const auto close = data.find("):");
    const std::optional<std::uint32_t> number = hexNumber(data.substr(4, close - 4), 8);
    if (!number) return {std::nullopt, "a malformed hex type"};
    type = *number;
    list = data.substr(close + 2);
  } else {
    return {std::nullopt, "a value of unknown form"};
  }
  std::optional<std::string> bytes = hexBytes(list);
  if (!bytes) return {std::nullopt, "malformed hex bytes"};
  // Two bytes become one: 63,00,3a,00,00,00 turns into "c:" and its NUL, 3 bytes. Binary and other
  // types keep their bytes unchanged.
  if (wide && isStringType(type)) bytes = narrowed(*bytes);
  return {RegistryValue{type, *bytes}, {}};
}

bool validKeyPath(const std::string& path) {
  const std::string root = path.substr(0, path.find('\\'));
  if (std::find(kRoots.begin(), kRoots.end(), root) == kRoots.end()) return false;
  return path.find("\\\\") == std::string::npos && path.back() != '\\';
}

// For "hkey_current_user\software\x" this adds "hkey_current_user", "hkey_current_user\software"
// and the full path, so each level can be opened. Keys already there keep their values, so a
// repeated header adds to its key.
void addKeyWithParents(RegistryTree& keys, const std::string& path) {
  for (std::size_t cut = path.find('\\'); cut != std::string::npos; cut = path.find('\\', cut + 1)) {
    keys[path.substr(0, cut)];
  }
  keys[path];
}

// Holds the state between lines: the key that values go to, and whether a deleted key is being
// skipped. An empty result from line(), header() or value() means no fault.
class Parser {
 public:
  explicit Parser(bool wide) : wide_(wide) {}

  std::string line(const std::string& text) {
    if (text.empty() || text.front() == ';') return {};
    if (text.front() == '[') return header(text);
    return value(text);
  }

  RegistryTree& keys() { return keys_; }

 private:
  std::string header(const std::string& text) {
    // The least valid header has one character between the brackets, so text[1] below is part of
    // the path.
    if (text.back() != ']' || text.size() < 3) return "a malformed key header";
    // Cleared before the deletion test, so that values below "[-KEY]" do not land in the key
    // before it.
    current_.reset();
    inDeletedKey_ = text[1] == '-';
    if (inDeletedKey_) return {};
    std::string path = lowerCase(text.substr(1, text.size() - 2));
    if (!validKeyPath(path)) return "a key path without a known root";
    addKeyWithParents(keys_, path);
    current_ = std::move(path);
    return {};
  }

  std::string value(const std::string& text) {
    std::size_t at = 0;
    std::optional<std::string> name;
    if (text.front() == '@') {
      name = std::string{};
      at = 1;
    } else {
      name = quoted(text, at);
    }
    if (!name) return "a malformed value name";
    const std::string_view rest = trimBlanks(std::string_view(text).substr(at));
    if (!rest.starts_with("=")) return "a value without \"=\"";
    ParsedData data = typedData(trimBlanks(rest.substr(1)), wide_);
    if (!data.error.empty()) return data.error;
    // Inside a deleted key there is no current key either, but its values are skipped, not faults.
    // They must still be well formed, since they have been parsed by now.
    if (!inDeletedKey_ && !current_ && data.value) return "a value before the first key";
    // A later value of the same name, in any case, replaces the earlier one.
    if (current_ && data.value) keys_[*current_].values[lowerCase(*name)] = std::move(*data.value);
    return {};
  }

  bool wide_;
  bool inDeletedKey_ = false;
  // The path of the last accepted header; none before the first header and inside a deleted key.
  std::optional<std::string> current_;
  RegistryTree keys_;
};

}  // namespace

RegistryParse parseRegistryFile(const std::string& bytes) {
  const std::string text = decodedText(bytes);
  const std::vector<Line> lines = logicalLines(text);
  auto first = std::find_if(lines.begin(), lines.end(), [](const Line& l) { return !l.text.empty(); });
  // Blank lines may come before the version line, but a comment may not. The match is exact in
  // case and spelling.
  if (first == lines.end() || (first->text != kVersion4 && first->text != kVersion5)) {
    return {{}, "not a registry export file (no REGEDIT4 or version 5.00 line)"};
  }
  // Version 5.00 stores the hex data of string types as UTF-16LE, whatever
  // the file's own encoding.
  Parser parser(first->text == kVersion5);
  for (auto line = first + 1; line != lines.end(); ++line) {
    const std::string fault = parser.line(line->text);
    // Keys read before the fault are dropped, so callers never see half a file.
    if (!fault.empty()) return {{}, "line " + std::to_string(line->number) + ": " + fault};
  }
  return {std::move(parser.keys()), {}};
}

}  // namespace qrz::platform

/*
 * Turns the text of an answer file into sections of key and value entries, and translates between
 * the texts used there and the program's ids and box texts. Parsing goes line by line and stops at
 * the first error, which it reports with its line number. Section names and keys are lowered as
 * they are read, while the lookups for them compare exactly, so callers must ask in lower case.
 * The writing helpers quote and escape values in the forms that the reading side undoes.
 */
#include "unattended/answer_file.h"

#include "dialog/win_types.h"
#include "setupdlg.h"
#include "text_compare.h"

namespace qrz {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// A carriage return is dropped only at the end, which lets files with CR LF line ends parse like
// those with LF alone.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && (isBlank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = asciiLower(c);
  return out;
}

// A quoted value: everything between the quotes, with \" and \\ taken as
// one character; nothing but blanks may follow the closing quote.
bool unquote(std::string_view text, std::string& value) {
  value.clear();
  // Starts at 1 because the caller has already seen the opening quote at 0.
  for (std::size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') return trimmed(text.substr(i + 1)).empty();
    // A backslash before any other character stays as it is, so "C:\dir" needs no doubling, but a
    // value that ends in a backslash must double it or the closing quote is taken as text.
    if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) {
      value += text[++i];
      continue;
    }
    value += c;
  }
  return false;
}

struct Name {
  const char* section;
  int templateId;
};

// The names must be in lower case here, since the parser lowers section headers and
// templateOfSection compares exactly.
constexpr Name kSections[] = {
    {"setup type", IDD_SETUPTYPE}, {"home directory", IDD_HOMEDIR}, {"user directory", IDD_USERDIR},
    {"fonts", IDD_FONTS},          {"confirmation", IDD_CONFIRM},
};

struct Button {
  const char* name;
  int id;
};

constexpr Button kButtons[] = {{"OK", IDOK},         {"Yes", IDYES},     {"No", IDNO},         {"Cancel", IDCANCEL},
                               {"Abort", IDABORT},   {"Retry", IDRETRY}, {"Ignore", IDIGNORE}};

}  // namespace

const AnswerEntry* AnswerSection::find(std::string_view key) const {
  // When a key is repeated in a section, the first entry wins.
  for (const AnswerEntry& entry : entries) {
    if (entry.key == key) return &entry;
  }
  return nullptr;
}

AnswerParse parseAnswerFile(std::string_view text) {
  AnswerParse parse;
  const auto fail = [&parse](const char* what, int line) {
    parse.error = what;
    parse.errorLine = line;
  };
  int lineNumber = 0;
  // The last line moves at to size + 1, which ends the loop. A text that ends in a newline gives
  // one more, empty line, which is skipped.
  for (std::size_t at = 0; at <= text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = trimmed(text.substr(at, end - at));
    at = end + 1;
    ++lineNumber;
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      // A lone "[" fails here too, so a line that passes has at least two characters and size() -
      // 2 below cannot wrap.
      if (line.back() != ']') {
        fail("a section header must end with \"]\"", lineNumber);
        return parse;
      }
      // A repeated header opens a new section of the same name, and the answers after it go to
      // that one.
      parse.file.sections.push_back({lower(trimmed(line.substr(1, line.size() - 2))), lineNumber, {}});
      continue;
    }
    // Only the first equals sign divides the line: "a=b=c" gives the key "a" and the value "b=c".
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      fail("expected a section header or \"key = value\"", lineNumber);
      return parse;
    }
    if (parse.file.sections.empty()) {
      fail("an answer must follow a section header", lineNumber);
      return parse;
    }
    AnswerEntry entry{lower(trimmed(line.substr(0, equals))), "", lineNumber};
    const std::string_view value = trimmed(line.substr(equals + 1));
    if (!value.empty() && value.front() == '"') {
      if (!unquote(value, entry.value)) {
        fail("a quoted value must end with its closing quote", lineNumber);
        return parse;
      }
    } else {
      // An unquoted value is taken literally, including any later semicolon, hash sign or
      // backslash.
      entry.value = value;
    }
    parse.file.sections.back().entries.push_back(std::move(entry));
  }
  return parse;
}

std::string answerValueText(std::string_view value) {
  // Quotes are added only where the first or last character would otherwise be lost or misread; a
  // quote in the middle, as in a"b, is written bare because the parser looks for one only at the
  // front.
  const bool quoted = !value.empty() && (isBlank(value.front()) || isBlank(value.back()) || value.front() == '"' ||
                                         value.front() == '\'' || value.front() == ';' || value.front() == '#');
  if (!quoted) return std::string(value);
  std::string out = "\"";
  for (char c : value) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Puts a box text on one line: a CR LF pair becomes a backslash and an n. Existing backslashes are
// doubled so that a literal backslash followed by n does not decode as a line break.
std::string encodeBoxText(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      out += "\\n";
      ++i;
    } else if (text[i] == '\\') {
      out += "\\\\";
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string decodeBoxText(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both characters of an escape are consumed together, so two backslashes and an n give one
    // backslash and an n, not a line break. An unknown escape keeps its backslash.
    if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\')) {
      out += text[++i] == 'n' ? "\r\n" : "\\";
    } else {
      out += text[i];
    }
  }
  return out;
}

std::optional<int> templateOfSection(std::string_view name) {
  for (const Name& each : kSections) {
    if (name == each.section) return each.templateId;
  }
  return std::nullopt;
}

const char* sectionOfTemplate(int templateId) {
  for (const Name& each : kSections) {
    if (each.templateId == templateId) return each.section;
  }
  // Ids outside the table share this name, which templateOfSection does not map back to an id.
  return "message";
}

std::optional<int> buttonIdOfName(std::string_view name) {
  for (const Button& each : kButtons) {
    // Button names match in any letter case, unlike section names: "ok" and "OK" both give IDOK.
    if (sameTextIgnoringCase(name, each.name)) return each.id;
  }
  return std::nullopt;
}

const char* buttonNameOfId(int id) {
  for (const Button& each : kButtons) {
    if (each.id == id) return each.name;
  }
  return "?";
}

}  // namespace qrz

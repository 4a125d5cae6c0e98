// Speaks the command format of profile-reference/README.md on top of the
// layer's profile functions, so the recorded Windows cases can be run
// through them by profile-reference/compare.sh.
//
// The probe hands the profile functions the paths of its working folder
// (probe_folder.h): on Linux through a drive P: mapped to it
// ("P:\nodir\m13.ini"), so the cases also pass through the layer's path
// translation.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/profile_functions.h"
#include "probe_folder.h"

namespace {

using qrz::platform::GetPrivateProfileIntA;
using qrz::platform::GetPrivateProfileStringA;
using qrz::platform::WritePrivateProfileStringA;

// Room behind the buffer size that the profile function is told about; get looks there for bytes
// written past the end.
constexpr std::size_t kGuardBytes = 64;
constexpr unsigned char kFill = 0xff;

// A decoded field: none for *NULL*.
using Field = std::optional<std::string>;

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

// "\{N*text}" starting at text[i] (the backslash): appends the repetition.
std::size_t decodeRepeat(const std::string& text, std::size_t i, std::string& out) {
  // For "\{3*ab}" the number starts two characters after the backslash, strtol stops at the star,
  // and ababab is appended. The text is taken as it stands, without decoding escapes, and ends at
  // the first closing brace after the star. The result is the index just after that brace, where
  // decode goes on.
  const std::size_t star = text.find('*', i);
  const std::size_t close = text.find('}', star);
  const long count = std::strtol(text.c_str() + i + 2, nullptr, 10);
  const std::string unit = text.substr(star + 1, close - star - 1);
  for (long n = 0; n < count; ++n) out += unit;
  return close + 1;
}

// Fields are split at white space, so an empty string and a blank inside a field need notations of
// their own, *EMPTY* and \s.
Field decode(const std::string& field) {
  if (field == "*NULL*") return std::nullopt;
  if (field == "*EMPTY*") return std::string{};
  std::string out;
  for (std::size_t i = 0; i < field.size();) {
    // A backslash at the very end has nothing to escape and stands for itself.
    if (field[i] != '\\' || i + 1 >= field.size()) {
      out += field[i++];
      continue;
    }
    switch (const char e = field[i + 1]) {
      case 's': out += ' '; i += 2; break;
      case 't': out += '\t'; i += 2; break;
      case 'r': out += '\r'; i += 2; break;
      case 'n': out += '\n'; i += 2; break;
      case 'x':
        out += static_cast<char>(hexDigit(field[i + 2]) * 16 + hexDigit(field[i + 3]));
        i += 4;
        break;
      case '{': i = decodeRepeat(field, i, out); break;
      default: out += e; i += 2; break;
    }
  }
  return out;
}

// Turns bytes into printable ASCII, so that line ends, NULs and bytes above 0x7e stay visible in
// the output.
std::string shown(const std::string& bytes) {
  std::string out;
  char hex[8];
  for (const char c : bytes) {
    // Where char is signed, a byte such as 0xe9 is negative; without the conversion it would print
    // as more than two hex digits.
    const auto u = static_cast<unsigned char>(c);
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\0': out += "\\0"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      default:
        if (u >= 0x20 && u < 0x7f) {
          out += c;
        } else {
          std::snprintf(hex, sizeof hex, "\\x%02x", u);
          out += hex;
        }
    }
  }
  return out;
}

// The profile functions get this form, while put, dump, mkdir and readonly use the bare name
// relative to the working folder. Both have to reach the same file.
std::string drivePath(const std::string& name) {
  std::string path = probeFolderPath() + name;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

const char* pointer(const Field& field) { return field ? field->c_str() : nullptr; }

void dump(const std::string& name) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(name, error);
  if (!std::filesystem::exists(status)) {
    std::cout << "file " << name << ": missing\n";
    return;
  }
  if (std::filesystem::is_directory(status)) {
    std::cout << "file " << name << ": directory\n";
    return;
  }
  std::ifstream in(name, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::cout << "file " << name << ", " << bytes.size() << " bytes:\n";
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // A CR directly before an LF does not end the line, so the pair stays together: "a\r\nb\rc" is
    // printed as three lines, a\r\n, b\r and c.
    const bool lineEnd = bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'));
    if (lineEnd || i + 1 == bytes.size()) {
      std::cout << "  |" << shown(bytes.substr(start, i + 1 - start)) << "|\n";
      start = i + 1;
    }
  }
}

// The fields are the command, file, section, key, default and buffer size. Section, key and
// default may be *NULL*; the file and the size have to be given.
void get(const std::vector<Field>& f) {
  const auto size = static_cast<std::uint32_t>(std::stoul(*f[5]));
  std::vector<char> buffer(size + kGuardBytes, static_cast<char>(kFill));
  const bool list = !f[2] || !f[3];
  const std::uint32_t ret = GetPrivateProfileStringA(pointer(f[2]), pointer(f[3]), pointer(f[4]),
                                                     buffer.data(), size, drivePath(*f[1]).c_str());
  // Covers the returned text and its terminator: ret 4 with size 16 gives 5 bytes. The cap at size
  // keeps the guard bytes out, and a size of 0 gives no bytes, which is why count is tested before
  // back() is called.
  const std::size_t count = std::min<std::size_t>(ret + 1, size);
  const std::string bytes(buffer.data(), count);
  std::cout << "ret=" << ret << " buf=\"" << shown(bytes) << "\"";
  if (count > 0 && bytes.back() != '\0') std::cout << " (no terminator)";
  std::cout << "\n";
  for (std::size_t i = size; i < buffer.size(); ++i) {
    if (static_cast<unsigned char>(buffer[i]) != kFill) {
      std::cout << "OVERFLOW: bytes written past bufsize\n";
      break;
    }
  }
  // A list of names that is cut short returns size - 2, because two NULs close it. The fill byte
  // then tells whether the last place was written.
  if (list && size >= 2 && ret == size - 2) {
    const bool written = static_cast<unsigned char>(buffer[size - 1]) != kFill;
    std::cout << "# last byte of the buffer " << (written ? "written" : "not written") << "\n";
  }
}

void integer(const std::vector<Field>& f) {
  const std::uint32_t ret = GetPrivateProfileIntA(pointer(f[2]), pointer(f[3]), std::stoi(*f[4]),
                                                  drivePath(*f[1]).c_str());
  std::cout << "ret=" << ret << " (as int " << static_cast<std::int32_t>(ret) << ")\n";
}

void write(const std::vector<Field>& f) {
  const bool ok = WritePrivateProfileStringA(pointer(f[2]), pointer(f[3]), pointer(f[4]),
                                             drivePath(*f[1]).c_str());
  std::cout << "ret=" << (ok ? 1 : 0) << "\n";
  dump(*f[1]);
}

// Writes the file directly, in binary so that line ends arrive unchanged. Without a content field,
// or with *NULL*, the file is left empty.
void put(const std::vector<Field>& f) {
  std::ofstream out(*f[1], std::ios::binary | std::ios::trunc);
  if (f.size() > 2 && f[2]) out << *f[2];
}

void makeFolder(const std::string& name) {
  std::error_code ignored;
  std::filesystem::create_directory(name, ignored);
}

// The read-only attribute; on Linux no write permission bit.
void makeReadOnly(const std::string& name) {
  std::error_code ignored;
  std::filesystem::permissions(name, std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                         std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove, ignored);
}

// Decodes after splitting, so an escaped blank cannot break a field in two. An unknown command
// does nothing.
void run(const std::string& line) {
  std::istringstream words(line);
  std::vector<Field> f;
  for (std::string word; words >> word;) f.push_back(decode(word));
  if (f.empty() || !f[0]) return;
  const std::string& command = *f[0];
  if (command == "put") put(f);
  else if (command == "mkdir") makeFolder(*f[1]);
  else if (command == "readonly") makeReadOnly(*f[1]);
  else if (command == "get") get(f);
  else if (command == "int") integer(f);
  else if (command == "write") write(f);
  else if (command == "dump") dump(*f[1]);
}

std::string trimmed(const std::string& line) {
  // CR is stripped too, so a command file with CRLF line ends works where getline leaves the CR in
  // place.
  const auto first = line.find_first_not_of(" \t\r");
  // Without this test a line of blanks alone would make substr throw.
  if (first == std::string::npos) return {};
  return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

int main() {
  // Has to run before the first command, since the drive paths depend on it.
  if (!openProbeFolder()) return 1;
  for (std::string line; std::getline(std::cin, line);) {
    line = trimmed(line);
    if (line.empty() || line[0] == '#') continue;
    std::cout << "> " << line << "\n";
    run(line);
  }
  return 0;
}

/*
 * Small text helpers for trimming, comparing without case, splitting lines and testing drive
 * paths. The views returned point into the caller's text, which must outlive them. Bytes reach the
 * ctype functions as unsigned char, because a negative char is undefined there.
 */
#include "platform/system_text.h"

#include <algorithm>
#include <cctype>

namespace qrz::platform {

std::string_view trimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool sameLetter(char a, char b) {
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), sameLetter);
}

std::string lowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    lines.push_back(text.substr(start, end - start));
    // CR LF counts as one line end, a lone CR or LF as one too. Blank lines are kept, so line
    // numbers stay right, but a final line end adds no empty line.
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return lines;
}

bool startsWithDriveLetter(std::string_view path) {
  return path.size() >= 2 && static_cast<unsigned char>(path[0]) < 0x80 &&
         std::isalpha(static_cast<unsigned char>(path[0])) != 0 && path[1] == ':';
}

bool startsWithDriveRoot(std::string_view path) {
  return startsWithDriveLetter(path) && path.size() >= 3 && path[2] == '\\';
}

bool isPathSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace qrz::platform

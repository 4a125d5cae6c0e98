/*
 * Matches a whole name against a pattern by cutting the pattern at its stars and placing the
 * pieces from left to right. A piece not preceded by a star is tied to the start of the name, and
 * one not followed by a star to its end. Case folding is a process-wide switch that affects later
 * matches and covers only the letters a to z.
 */
#include "wildcard.h"

#include <cstring>
#include <string_view>
#include <vector>

namespace qrz {
namespace {

bool ignoreLetterCase = false;

char foldLetter(char c) {
  if (ignoreLetterCase && c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  return c;
}

// Does `segment` match `name` at `position`? "?" takes any one character.
bool segmentMatchesAt(std::string_view segment, std::string_view name, std::size_t position) {
  // This check keeps the index into the name within range for the loop below.
  if (position + segment.size() > name.size()) return false;
  for (std::size_t i = 0; i < segment.size(); ++i) {
    if (segment[i] != '?' && foldLetter(segment[i]) != foldLetter(name[position + i])) {
      return false;
    }
  }
  return true;
}

std::vector<std::string_view> splitAtStars(std::string_view pattern) {
  std::vector<std::string_view> segments;
  std::size_t start = 0;
  while (start < pattern.size()) {
    std::size_t star = pattern.find('*', start);
    if (star == std::string_view::npos) star = pattern.size();
    // Empty pieces are skipped, so "a**b" splits like "a*b". The pieces are views into the pattern
    // text, which must outlive them.
    if (star > start) segments.push_back(pattern.substr(start, star - start));
    start = star + 1;
  }
  return segments;
}

}  // namespace

void setWildcardIgnoreCase(bool ignoreCase) { ignoreLetterCase = ignoreCase; }

bool matchWildcard(const char* patternText, const char* nameText) {
  const std::string_view pattern(patternText);
  const std::string_view name(nameText);
  if (pattern.empty()) return name.empty();

  if (pattern.find('*') == std::string_view::npos) {
    // A pattern of "?" alone asks only for that many characters at least.
    if (pattern.find_first_not_of('?') == std::string_view::npos) {
      return name.size() >= pattern.size();
    }
    return name.size() == pattern.size() && segmentMatchesAt(pattern, name, 0);
  }

  const bool leadingStar = pattern.front() == '*';
  const bool trailingStar = pattern.back() == '*';
  const std::vector<std::string_view> segments = splitAtStars(pattern);
  std::size_t position = 0;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const std::string_view segment = segments[i];
    if (i == 0 && !leadingStar) {
      if (!segmentMatchesAt(segment, name, 0)) return false;
      position = segment.size();
    } else if (i + 1 == segments.size() && !trailingStar) {
      // The last segment after a "*" is tried only where it ends the name.
      if (name.size() < segment.size() || name.size() - segment.size() < position) return false;
      // The position test above keeps pieces from sharing characters: "ab*ba" does not match
      // "aba", since the last piece would start at 1, before position 2.
      return segmentMatchesAt(segment, name, name.size() - segment.size());
    } else {
      // The leftmost fit is enough, as it leaves the most name for later pieces. With "a*b*c" and
      // "axbybc", "b" is taken at 2 and "c" still fits at 5.
      std::size_t at = position;
      while (at + segment.size() <= name.size() && !segmentMatchesAt(segment, name, at)) ++at;
      if (at + segment.size() > name.size()) return false;
      position = at + segment.size();
    }
  }
  // Only a pattern ending in a star gets here, so whatever is left of the name is accepted; "*"
  // alone has no pieces and matches even an empty name.
  return true;
}

}  // namespace qrz

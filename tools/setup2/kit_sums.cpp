/*
 * Turns checksum text into pairs of digest and name, writes single lines of that form and looks
 * names up. parseKitSums splits at line feeds and stops at the first line readLine refuses; the
 * sums read before it stay in the result, so error has to be looked at first.
 */
#include "kit_sums.h"

namespace qrz::setup2 {
namespace {

constexpr std::size_t kDigestLength = 64;

// Upper-case digits are refused, since digests are later compared character by character.
bool isDigest(std::string_view text) {
  if (text.size() != kDigestLength) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

bool readLine(std::string_view line, KitSum& sum) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // The shortest line has 67 characters: 64 digits, two separators and a name of one. This also
  // keeps the indexing below within the line.
  if (line.size() < kDigestLength + 3 || !isDigest(line.substr(0, kDigestLength))) return false;
  if (line[kDigestLength] != ' ' || (line[kDigestLength + 1] != ' ' && line[kDigestLength + 1] != '*')) return false;
  sum.digest = std::string(line.substr(0, kDigestLength));
  sum.name = std::string(line.substr(kDigestLength + 2));
  return true;
}

}  // namespace

KitSums parseKitSums(std::string_view text) {
  KitSums read;
  std::size_t number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // A line feed at the very end leaves no further line, but an empty line in between is an
    // error.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ++number;
    KitSum sum;
    if (!readLine(line, sum)) {
      read.error = "line " + std::to_string(number) + " of " + kKitSumsFile + " is no checksum line";
      return read;
    }
    read.sums.push_back(sum);
  }
  return read;
}

std::string kitSumLine(const std::string& digest, const std::string& name) { return digest + "  " + name + "\n"; }

// The pointer leads into sums and is valid only while that lives unchanged; of duplicate names the
// first counts.
const KitSum* findKitSum(const KitSums& sums, const std::string& name) {
  for (const KitSum& sum : sums.sums) {
    if (sum.name == name) return &sum;
  }
  return nullptr;
}

}  // namespace qrz::setup2

/*
 * Builds test inputs in memory, each returned by value as a byte vector. The seeded generators
 * each start their own std::mt19937 and reduce its draws with % instead of a library distribution,
 * so a seed gives the same bytes on every platform. The number and order of draws are therefore
 * part of the result: adding one changes everything after it.
 */
#include "support/test_data.h"

#include <random>
#include <string>

namespace qrz::test {

std::vector<std::uint8_t> randomBytes(std::size_t size, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<std::uint8_t> bytes(size);
  // One draw per byte, of which the low 8 bits stay, so a shorter request is a prefix of a longer
  // one with the same seed.
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random());
  return bytes;
}

std::vector<std::uint8_t> syntheticText(std::size_t size, std::uint32_t seed) {
  static const char* const words[] = {
      "the",     "archive", "member",  "of",     "installation", "kit",   "a",      "code",
      "stream",  "table",   "entry",   "and",    "width",        "clear", "disk",   "file",
      "setup",   "user",    "home",    "shared", "directory",    "font",  "is",     "to",
      "version", "copy",    "update",  "in",     "with",         "for",   "bytes",  "Quorix",
      "program", "expands", "decoder", "string", "which",        "when",  "not",    "each"};
  constexpr std::size_t kWords = sizeof words / sizeof words[0];
  std::mt19937 random(seed);
  std::string text;
  text.reserve(size + 64);
  std::size_t lineLength = 0;
  bool sentenceStart = true;
  while (text.size() < size) {
    // Skewed choice: the first words are much more frequent.
    const std::size_t pick = (random() % kWords) * (random() % kWords) / kWords;
    // With 40 words, draws of 10 and 20 give 200 / 40 = 5, "kit"; the largest index is 39 * 39 /
    // 40 = 38.
    std::string word = words[pick];
    if (random() % 17 == 0) word = std::to_string(random() % 2000);
    // The range test leaves numbers and capitals as they are.
    if (sentenceStart && word[0] >= 'a' && word[0] <= 'z') word[0] = static_cast<char>(word[0] - 32);
    text += word;
    lineLength += word.size();
    sentenceStart = random() % 9 == 0;
    if (sentenceStart) text += '.';
    // The limit is drawn afresh after each word, from 60 to 74.
    if (lineLength > 60 + random() % 15) {
      text += '\n';
      lineLength = 0;
    } else {
      text += ' ';
      ++lineLength;
    }
  }
  text.resize(size);
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::vector<std::uint8_t> byteRuns(std::size_t size, std::size_t maxRun, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<std::uint8_t> bytes;
  bytes.reserve(size);
  while (bytes.size() < size) {
    const std::uint8_t value = static_cast<std::uint8_t>(random());
    // A maxRun of 0 would divide by zero. Neighbouring runs may draw the same value and merge into
    // a longer one.
    std::size_t run = 1 + random() % maxRun;
    while (run-- > 0 && bytes.size() < size) bytes.push_back(value);
  }
  return bytes;
}

std::vector<std::uint8_t> distinctPairs(std::size_t size) {
  // The classic construction through Lyndon words, iteratively: every pair
  // (a, b) appears exactly once in the cyclic sequence of 65536 bytes.
  constexpr int k = 256;
  constexpr int n = 2;
  std::vector<std::uint8_t> sequence;
  // Generate Lyndon words of length dividing n in lexicographic order
  // (Duval's algorithm); their concatenation is the de Bruijn sequence.
  std::vector<int> w(1, -1);
  while (!w.empty()) {
    // {0} sends 0 and grows to {0, 0}; the next step makes {0, 1} and sends 0 1. After {0, 255}
    // the 255 is dropped, and {1} follows.
    w.back() += 1;
    const std::size_t m = w.size();
    if (n % static_cast<int>(m) == 0) {
      for (int x : w) sequence.push_back(static_cast<std::uint8_t>(x));
    }
    while (static_cast<int>(w.size()) < n) w.push_back(w[w.size() - m]);
    while (!w.empty() && w.back() == k - 1) w.pop_back();
  }
  // A larger size still gives 65536 bytes.
  if (sequence.size() > size) sequence.resize(size);
  return sequence;
}

std::vector<std::uint8_t> joined(std::initializer_list<std::vector<std::uint8_t>> pieces) {
  std::vector<std::uint8_t> input;
  for (const std::vector<std::uint8_t>& piece : pieces) input.insert(input.end(), piece.begin(), piece.end());
  return input;
}

}  // namespace qrz::test

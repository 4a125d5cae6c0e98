/*
 * Breaks dialog texts into lines in two passes, first at line ends and then at blanks, and reads
 * "&" captions with one shared skipping rule so that positions and visible text agree.
 */
#include "text_lines.h"

#include <cctype>

namespace qrz {

std::vector<std::string> splitLines(std::string_view text) {
  // Starts with one empty line, so an empty text gives one line and a final LF adds an empty one.
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (text[i] == '\n') {
      lines.emplace_back();
      continue;
    }
    lines.back() += text[i];
  }
  return lines;
}

namespace {

void wrapLine(const std::string& line, std::size_t width, std::vector<std::string>& out) {
  std::string rest = line;
  while (rest.size() > width) {
    // The search includes index width, because a blank there still leaves a full line: "ab cd ef"
    // at 5 gives "ab cd" and "ef".
    std::size_t cut = rest.rfind(' ', width);
    const bool atBlank = cut != std::string::npos && cut > 0;
    // A blank at index 0 counts as none; cutting there would push an empty line.
    if (!atBlank) cut = width;
    out.push_back(rest.substr(0, cut));
    rest.erase(0, atBlank ? cut + 1 : cut);
  }
  out.push_back(rest);
}

}  // namespace

std::vector<std::string> wrapText(std::string_view text, std::size_t width) {
  std::vector<std::string> out;
  // A zero width would cut nothing from the rest and loop forever.
  if (width == 0) width = 1;
  for (const std::string& line : splitLines(text)) wrapLine(line, width, out);
  return out;
}

std::string visibleCaption(std::string_view caption) {
  std::string out;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    out += caption[i];
  }
  return out;
}

int mnemonicPosition(std::string_view caption) {
  int visible = 0;
  for (std::size_t i = 0; i < caption.size(); ++i, ++visible) {
    if (caption[i] != '&' || i + 1 >= caption.size()) continue;
    ++i;
    // For "a&&b&c" the doubled mark counts as one visible place, so the result is 3, the index of
    // c in "a&bc".
    if (caption[i] != '&') return visible;
  }
  return -1;
}

char mnemonicLetter(std::string_view caption) {
  const int position = mnemonicPosition(caption);
  if (position < 0) return 0;
  const std::string visible = visibleCaption(caption);
  return static_cast<char>(std::tolower(static_cast<unsigned char>(visible[static_cast<std::size_t>(position)])));
}

}  // namespace qrz

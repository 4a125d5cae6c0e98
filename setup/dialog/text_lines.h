// Texts as a dialog shows them: lines broken at their CR LF pairs and words
// wrapped to a width, and captions with their "&" mnemonic marks.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qrz {

// The lines of a text broken at CR LF (a lone LF also ends a line).
std::vector<std::string> splitLines(std::string_view text);

// The lines of a text broken at CR LF and then at blanks, so that no line
// is longer than `width`; a word longer than `width` is cut.
std::vector<std::string> wrapText(std::string_view text, std::size_t width);

// A caption without its "&" marks ("&&" shows one "&").
std::string visibleCaption(std::string_view caption);

// The position in the visible caption of the letter after a single "&", or
// -1 when the caption has none.
int mnemonicPosition(std::string_view caption);

// That letter in lower case, or 0.
char mnemonicLetter(std::string_view caption);

}  // namespace qrz

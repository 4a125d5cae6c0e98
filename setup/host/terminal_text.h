// Texts as the terminal shows them. Message box texts are wrapped at the
// width the screen allows, a path too long for a line broken after a
// backslash. Help texts are UTF-8: in a UTF-8 locale they show as they
// are, elsewhere every character beyond ASCII shows as "?".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qrz {

// The lines of a message: broken at CR LF, then at blanks so that no line
// is longer than `width`; a word longer than that is broken after its
// last backslash that fits, or cut when it has none.
std::vector<std::string> wrapMessage(std::string_view text, std::size_t width);

// One character cell or two of text: a character with the combining
// characters that follow it.
struct Glyph {
  std::wstring chars;
  int width = 1;
};
using GlyphLine = std::vector<Glyph>;

// The glyphs of a UTF-8 text. With `unicode` every character the locale
// can show keeps its place; without it, or for a character that cannot
// be shown (a malformed byte, a control character), "?" stands in.
GlyphLine glyphsOf(std::string_view utf8, bool unicode);

int widthOf(const GlyphLine& line);

// A line wrapped at blanks to `width` cells; a word wider than that is cut.
std::vector<GlyphLine> wrapGlyphs(const GlyphLine& line, int width);

// `line` cut to `width` cells; a line that was cut ends with `mark`.
GlyphLine fitGlyphs(const GlyphLine& line, int width, wchar_t mark);

// A line wrapped as `wrapGlyphs` does, each further part starting at the
// line's own indent (its leading blanks), so that an indented paragraph
// stays indented; an indent that leaves less than half the width counts
// as none.
std::vector<GlyphLine> wrapAtIndent(const GlyphLine& line, int width);

// A help topic as the help window shows it: its first line that is not
// blank as the title, the lines after it (without the blank lines that
// follow the title) as they are, with their breaks and indents, a line
// wider than `width` cells wrapped at its indent.
struct HelpText {
  GlyphLine title;
  std::vector<GlyphLine> lines;
};
HelpText helpText(const std::vector<std::string>& topicLines, int width, bool unicode);

}  // namespace qrz

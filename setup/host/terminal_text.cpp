/*
 * Breaks message and help texts into lines that fit a given width. Messages are wrapped as plain
 * strings, their width counted in bytes; help texts first become glyphs, so that wide and
 * combining characters are measured in cells. On the help path glyphsOf decodes a topic line and
 * wrapAtIndent splits it by way of wrapGlyphs. Nothing is kept between calls, but with `unicode`
 * set the widths come from wcwidth, so the LC_CTYPE locale must be in place first.
 */
#include "host/terminal_text.h"

#include <cwchar>

#include "dialog/text_lines.h"

namespace qrz {

namespace {

constexpr char32_t kInvalid = 0xFFFFFFFF;

// Where a line that is too long is cut: at its last blank that fits, else
// after its last backslash that fits, else at the width. The second part
// starts after the blank.
std::size_t cutPoint(const std::string& line, std::size_t width, bool& atBlank) {
  // The search takes in index `width` itself: a blank there is dropped and leaves exactly `width`
  // bytes before it. A blank at index 0 does not count, as cutting there would give an empty line.
  const std::size_t blank = line.rfind(' ', width);
  atBlank = blank != std::string::npos && blank > 0;
  if (atBlank) return blank;
  // Starting at width - 1 lets the backslash itself still fit; wrapMessage sees to it that `width`
  // is at least 1. At width 10, C:\Setup\Files has a backslash at index 8, so the cut is at 9 and
  // "Files" goes to the next line.
  const std::size_t backslash = line.rfind('\\', width - 1);
  if (backslash != std::string::npos && backslash + 1 < line.size()) return backslash + 1;
  return width;
}

// The next character of a UTF-8 text, or kInvalid for a malformed
// sequence: a sequence cut short is skipped as far as it went, any other
// malformed byte alone.
char32_t nextCodePoint(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  int more = 0;
  char32_t cp = 0;
  char32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    more = 1, cp = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    more = 2, cp = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    more = 3, cp = lead & 0x07, least = 0x10000;
  } else {
    return kInvalid;
  }
  std::size_t j = i;
  for (int k = 0; k < more; ++k, ++j) {
    if (j >= text.size() || (static_cast<unsigned char>(text[j]) & 0xC0) != 0x80) {
      i = j;
      return kInvalid;
    }
    cp = (cp << 6) | (static_cast<unsigned char>(text[j]) & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF leave `i` just after the lead byte, so
  // their other bytes come up again as malformed: C0 80 gives two question marks, while E2 82 cut
  // short gives one.
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kInvalid;
  i = j;
  return cp;
}

void addGlyph(GlyphLine& line, wchar_t c, int width) { line.push_back(Glyph{std::wstring(1, c), width}); }

bool isBlank(const Glyph& g) { return g.chars == L" "; }

}  // namespace

std::vector<std::string> wrapMessage(std::string_view text, std::size_t width) {
  if (width == 0) width = 1;
  std::vector<std::string> out;
  for (std::string rest : splitLines(text)) {
    while (rest.size() > width) {
      bool atBlank = false;
      const std::size_t cut = cutPoint(rest, width, atBlank);
      out.push_back(rest.substr(0, cut));
      rest.erase(0, atBlank ? cut + 1 : cut);
    }
    out.push_back(rest);
  }
  return out;
}

GlyphLine glyphsOf(std::string_view utf8, bool unicode) {
  GlyphLine line;
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t cp = nextCodePoint(utf8, i);
    if (cp == '\t') {
      addGlyph(line, L' ', 1);
      continue;
    }
    const bool control = cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
    if (cp == kInvalid || control || (!unicode && cp > 0x7E)) {
      addGlyph(line, L'?', 1);
      continue;
    }
    const int width = unicode ? ::wcwidth(static_cast<wchar_t>(cp)) : 1;
    if (width < 0) {
      addGlyph(line, L'?', 1);
    } else if (width == 0) {
      // A combining character goes with the character before it.
      if (line.empty()) {
        addGlyph(line, L'?', 1);
      } else {
        line.back().chars += static_cast<wchar_t>(cp);
      }
    } else {
      addGlyph(line, static_cast<wchar_t>(cp), width);
    }
  }
  return line;
}

int widthOf(const GlyphLine& line) {
  int width = 0;
  for (const Glyph& g : line) width += g.width;
  return width;
}

std::vector<GlyphLine> wrapGlyphs(const GlyphLine& line, int width) {
  if (width < 2) width = 2;  // room for a glyph two cells wide
  std::vector<GlyphLine> out;
  GlyphLine rest = line;
  while (widthOf(rest) > width) {
    // The last blank within the width, else as many glyphs as fit.
    int used = 0;
    std::size_t fits = 0;
    std::size_t blank = 0;
    while (fits < rest.size() && used + rest[fits].width <= width) {
      if (isBlank(rest[fits])) blank = fits;
      used += rest[fits].width;
      ++fits;
    }
    // A blank just past the glyphs that fit ends a full line: at width 5, "ab cd ef" breaks at
    // index 5 into "ab cd" and "ef", not at index 2.
    if (fits < rest.size() && isBlank(rest[fits])) blank = fits;
    const bool atBlank = blank > 0;
    const std::size_t cut = atBlank ? blank : fits;
    out.emplace_back(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(cut));
    rest.erase(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(atBlank ? cut + 1 : cut));
  }
  out.push_back(rest);
  return out;
}

std::vector<GlyphLine> wrapAtIndent(const GlyphLine& line, int width) {
  std::size_t indent = 0;
  while (indent < line.size() && isBlank(line[indent])) ++indent;
  // At width 80 an indent of 40 is kept and one of 41 is not. A line of blanks has no body to
  // indent and is wrapped whole.
  if (indent == line.size() || static_cast<int>(indent) * 2 > width) return wrapGlyphs(line, width);
  const GlyphLine lead(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(indent));
  const GlyphLine body(line.begin() + static_cast<std::ptrdiff_t>(indent), line.end());
  std::vector<GlyphLine> out = wrapGlyphs(body, width - static_cast<int>(indent));
  for (GlyphLine& part : out) part.insert(part.begin(), lead.begin(), lead.end());
  return out;
}

GlyphLine fitGlyphs(const GlyphLine& line, int width, wchar_t mark) {
  if (widthOf(line) <= width) return line;
  GlyphLine out;
  int used = 0;
  for (const Glyph& g : line) {
    // One cell is held back for the mark: at width 5, "abcdefg" becomes "abcd" and the mark. A
    // two-cell glyph that would need that cell is left out, and the result is then a cell short.
    if (used + g.width > width - 1) break;
    out.push_back(g);
    used += g.width;
  }
  if (width > 0) addGlyph(out, mark, 1);
  return out;
}

HelpText helpText(const std::vector<std::string>& topicLines, int width, bool unicode) {
  HelpText text;
  std::size_t i = 0;
  auto blank = [](const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; };
  while (i < topicLines.size() && blank(topicLines[i])) ++i;
  text.title = glyphsOf(i < topicLines.size() ? topicLines[i] : "Help", unicode);
  // Without a title `i` ends up one past the size, so both loops must test with less-than.
  for (++i; i < topicLines.size() && blank(topicLines[i]); ++i) {
  }
  for (; i < topicLines.size(); ++i) {
    for (GlyphLine& part : wrapAtIndent(glyphsOf(topicLines[i], unicode), width)) text.lines.push_back(std::move(part));
  }
  return text;
}

}  // namespace qrz

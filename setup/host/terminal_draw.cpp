#include "host/terminal_draw.h"

#include <algorithm>

#include <curses.h>

#include "dialog/text_lines.h"
#include "dialog/win_types.h"
#include "host/terminal_look.h"

namespace qrz {

namespace {

constexpr char kCutMark = '>';  // ends an entry cut at the edge of its box

// LINES and COLS are read at each call, so the test follows a terminal whose size curses has
// updated.
bool onScreen(int row, int col) { return row >= 0 && row < LINES && col >= 0 && col < COLS; }

void putChar(int row, int col, chtype ch) {
  if (onScreen(row, col)) mvaddch(row, col, ch);
}

// Writes a single-byte text at a cell, cut at the screen's edges. The
// texts of the dialogs are in the system's single-byte character set, of
// which the terminal is only sure to show ASCII; anything else shows as
// "?", so that no byte can act as a control sequence.
void put(int row, int col, const std::string& text, attr_t attributes) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // One byte takes one cell whatever it holds, so callers can compute columns from text sizes. A
    // line feed or the byte 0xE4 shows as "?".
    putChar(row, col + static_cast<int>(i), static_cast<chtype>(c >= 0x20 && c < 0x7F ? c : '?') | attributes);
  }
}

void putGlyphs(int row, int col, const GlyphLine& line, int right, attr_t attributes) {
  // Wide strings carry no attributes of their own, so these are set on the window, with the colour
  // pair passed apart from them.
  attr_set(attributes, static_cast<short>(PAIR_NUMBER(attributes)), nullptr);
  for (const Glyph& g : line) {
    // `right` is the first column not to be written. A glyph two cells wide at column 9 with
    // `right` 10 is left out rather than split.
    if (col + g.width > right) break;
    if (onScreen(row, col)) mvaddwstr(row, col, g.chars.c_str());
    col += g.width;
  }
  // mvaddch adds the window's attributes to its character, so leaving them set would colour what
  // is drawn next.
  attr_set(A_NORMAL, 0, nullptr);
}

// A caption with its "&" letter underlined.
void putCaption(int row, int col, const std::string& caption, attr_t attributes) {
  const std::string shown = visibleCaption(caption);
  put(row, col, shown, attributes);
  const int mark = mnemonicPosition(caption);
  // The position counts in the visible text: "E&xit" is drawn as "Exit", then its "x" is drawn
  // again underlined.
  if (mark >= 0) put(row, col + mark, shown.substr(static_cast<std::size_t>(mark), 1), attributes | A_UNDERLINE);
}

// The result has exactly `width` characters: "Help" becomes "He" at 2 and "Help" with two spaces
// at 6. The padding wipes what the cells held before. A negative width gives an empty text.
std::string fitted(const std::string& text, int width) {
  std::string out = text.substr(0, static_cast<std::size_t>(std::max(0, width)));
  out.resize(static_cast<std::size_t>(std::max(0, width)), ' ');
  return out;
}

// `fitted`, with a mark at the end of a text that was cut.
std::string fittedWithMark(const std::string& text, int width) {
  std::string out = fitted(text, width);
  // At width 6, "Roman Bold" becomes "Roman>". The test of the width keeps back() from being
  // called on an empty text.
  if (static_cast<int>(text.size()) > width && width > 0) out.back() = kCutMark;
  return out;
}

// The line-drawing characters. In a UTF-8 locale they are written as the
// box-drawing characters themselves, which every such terminal shows (and
// a screen capture reads as drawn); elsewhere as the terminal's alternate
// character set, which curses replaces by ASCII where there is none.
enum class Line { Horizontal, Vertical, TopLeft, TopRight, BottomLeft, BottomRight };

void putLine(int row, int col, Line line, attr_t attributes) {
  if (!onScreen(row, col)) return;
  // The order must match that of Line, whose value is the index.
  const cchar_t* chars[] = {WACS_HLINE, WACS_VLINE, WACS_ULCORNER, WACS_URCORNER, WACS_LLCORNER, WACS_LRCORNER};
  wchar_t wide[CCHARW_MAX + 1] = {};
  attr_t ignored = 0;
  short pair = 0;
  // Only the characters are taken from the ready-made cell; its attributes and pair are dropped,
  // and the caller's are put in below.
  getcchar(chars[static_cast<int>(line)], wide, &ignored, &pair, nullptr);
  cchar_t out;
  setcchar(&out, wide, attributes, static_cast<short>(PAIR_NUMBER(attributes)), nullptr);
  mvadd_wch(row, col, &out);
}

// The frame of a disabled box: its lines broken into dashes and dots.
void dashedFrame(const CellRect& box, attr_t attributes) {
  // right() and bottom() lie one past the box, so these are its last column and row.
  const int right = box.right() - 1;
  const int bottom = box.bottom() - 1;
  for (int c = box.col; c <= right; ++c) {
    const chtype ch = c == box.col || c == right ? '.' : '-';
    putChar(box.row, c, ch | attributes);
    putChar(bottom, c, ch | attributes);
  }
  for (int r = box.row + 1; r < bottom; ++r) {
    putChar(r, box.col, ':' | attributes);
    putChar(r, right, ':' | attributes);
  }
}

// The edges stop short of the corners, which are drawn last with their own characters. The inside
// of the box is not touched.
void frame(const CellRect& box, attr_t attributes) {
  const int right = box.right() - 1;
  const int bottom = box.bottom() - 1;
  for (int c = box.col + 1; c < right; ++c) {
    putLine(box.row, c, Line::Horizontal, attributes);
    putLine(bottom, c, Line::Horizontal, attributes);
  }
  for (int r = box.row + 1; r < bottom; ++r) {
    putLine(r, box.col, Line::Vertical, attributes);
    putLine(r, right, Line::Vertical, attributes);
  }
  putLine(box.row, box.col, Line::TopLeft, attributes);
  putLine(box.row, right, Line::TopRight, attributes);
  putLine(bottom, box.col, Line::BottomLeft, attributes);
  putLine(bottom, right, Line::BottomRight, attributes);
}

void fill(const CellRect& box, attr_t attributes) {
  const std::string spaces(static_cast<std::size_t>(std::max(0, box.width)), ' ');
  for (int r = box.row; r < box.bottom(); ++r) put(r, box.col, spaces, attributes);
}

// The control whose focus shows: none in a dialog that does not take the
// keys.
HWND shownFocus = nullptr;

bool focused(HWND control) { return control == shownFocus; }

attr_t faceOf(HWND control) { return look(control->enabled ? Role::Face : Role::Disabled); }

// The brackets around a control: dashes when it is disabled.
std::string brackets(HWND control, char open, char close) {
  // Both cases give exactly two characters, since callers take the opening and closing one by
  // position.
  return control->enabled ? std::string{open, close} : std::string("--");
}

// Up and down marks on the right edge of a box whose content goes on.
void scrollMarks(const CellRect& box, bool moreAbove, bool moreBelow, attr_t attributes) {
  // The marks replace cells of the right frame line in the first and last inner rows, so the frame
  // must be drawn before. In a box three rows high both fall on one cell, and "v" is the one left.
  if (moreAbove) putChar(box.row + 1, box.right() - 1, '^' | attributes);
  if (moreBelow) putChar(box.bottom() - 2, box.right() - 1, 'v' | attributes);
}

void drawStatic(HWND control, const CellRect& box) {
  if ((control->style & SS_TYPEMASK) == SS_ICON) {
    put(box.row, box.col, "(" + control->text + ")", look(Role::Face) | A_BOLD);
    return;
  }
  const bool prefix = (control->style & SS_NOPREFIX) == 0;
  // The static types are values of one masked field, not separate bits: SS_ICON is 3, which has
  // the bits of both SS_CENTER and SS_RIGHT. They are therefore compared whole.
  const std::uint32_t align = control->style & SS_TYPEMASK;
  const std::vector<std::string> lines = staticLines(control, box.width);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int width = static_cast<int>(lines[i].size());
    int col = box.col;
    // A line of 7 in a box of 20 starts 6 cells in. A line wider than its box starts at the left
    // edge.
    if (align == SS_CENTER) col += std::max(0, (box.width - width) / 2);
    if (align == SS_RIGHT) col += std::max(0, box.width - width);
    const int row = box.row + static_cast<int>(i);
    // A single line is drawn from the control's own text, which still has the "&" that putCaption
    // needs to find the underlined letter. Wrapped lines are drawn without an underline.
    if (prefix && lines.size() == 1) {
      putCaption(row, col, control->text, faceOf(control));
    } else {
      put(row, col, lines[i], faceOf(control));
    }
  }
}

bool showsAsDefault(HWND button) {
  HWND focus = button->parent->dialog->focus;
  // The push button with the focus takes over the default mark; the button styled as default shows
  // it only while the focus is elsewhere.
  if (focus != nullptr && focus->isPushButton()) return focus == button;
  return button->buttonType() == BS_DEFPUSHBUTTON;
}

void drawGroupBox(HWND control, const CellRect& box) {
  frame(box, faceOf(control));
  const std::string caption = visibleCaption(control->text);
  if (caption.empty()) return;
  // The frame's top line is broken by a blank on each side of the caption: "Type" in a box at
  // column 10 has blanks at 12 and 17 and its letters at 13 to 16. With an empty caption the line
  // stays whole.
  put(box.row, box.col + 2, " ", faceOf(control));
  putCaption(box.row, box.col + 3, control->text, faceOf(control));
  put(box.row, box.col + 3 + static_cast<int>(caption.size()), " ", faceOf(control));
}

void drawPushButton(HWND control, const CellRect& box) {
  const bool isDefault = showsAsDefault(control) && control->enabled;
  attr_t attributes = faceOf(control);
  if (isDefault) attributes = look(Role::DefaultButton);
  // The focus look wins over the default look, but the "<>" ends still show an enabled default
  // button.
  if (focused(control)) attributes = look(Role::Focus);
  const std::string ends = isDefault ? std::string("<>") : brackets(control, '[', ']');
  // The box must be at least one cell wide, since front() and back() need a character to replace.
  std::string face(static_cast<std::size_t>(box.width), ' ');
  face.front() = ends[0];
  face.back() = ends[1];
  put(box.row, box.col, face, attributes);
  const std::string caption = visibleCaption(control->text);
  const int inner = box.width - 2;
  // "OK" in a button 12 wide has 10 inner cells and starts 5 cells from the left edge.
  const int col = box.col + 1 + std::max(0, (inner - static_cast<int>(caption.size())) / 2);
  putCaption(box.row, col, control->text, attributes);
}

void drawStateButton(HWND control, const CellRect& box) {
  const bool radio = control->isRadioButton();
  const std::string ends = brackets(control, radio ? '(' : '[', radio ? ')' : ']');
  // Any check value other than 0 shows as set.
  const char state = control->check != 0 ? (radio ? '*' : 'x') : ' ';
  put(box.row, box.col, std::string{ends[0], state, ends[1], ' '}, faceOf(control));
  // The caption follows the four cells of the mark, as in "(*) ", and it alone takes the focus
  // look.
  putCaption(box.row, box.col + 4, control->text, focused(control) ? look(Role::Focus) : faceOf(control));
}

void drawButton(HWND control, const CellRect& box) {
  if (control->isGroupBox()) return drawGroupBox(control, box);
  if (control->isPushButton()) return drawPushButton(control, box);
  drawStateButton(control, box);
}

void drawSingleLineEdit(HWND control, const CellRect& box) {
  const EditState& e = control->edit;
  const int inner = box.width - 2;
  const attr_t field = control->enabled ? look(Role::Field) : look(Role::Disabled);
  const std::string ends = brackets(control, '[', ']');
  const std::string visible =
      e.firstColumn < control->text.size() ? control->text.substr(e.firstColumn) : std::string();
  put(box.row, box.col, ends.substr(0, 1), faceOf(control));
  // Without colours the underline shows how far the field reaches, including its empty part.
  put(box.row, box.col + 1, fitted(visible, inner), field | (hasColourLook() ? A_NORMAL : A_UNDERLINE));
  put(box.row, box.right() - 1, ends.substr(1, 1), faceOf(control));
  if (!focused(control)) return;
  // selStart may lie after selEnd, so the two are put in order first.
  const std::size_t low = std::min(e.selStart, e.selEnd);
  const std::size_t high = std::max(e.selStart, e.selEnd);
  // Begins at the first visible character: with firstColumn 4, a selection from 2 to 6 and the box
  // at column 10, the characters 4 and 5 are marked at columns 11 and 12. The loop stops before
  // the closing bracket.
  for (std::size_t i = std::max(low, e.firstColumn); i < high; ++i) {
    const int col = box.col + 1 + static_cast<int>(i - e.firstColumn);
    if (col >= box.right() - 1) break;
    put(box.row, col, control->text.substr(i, 1), look(Role::Focus));
  }
}

// The frame of a list or text box: in the focus colours while it has the
// focus, so that the focus shows even where no entry or caret can show it.
void boxFrame(HWND control, const CellRect& box) {
  if (!control->enabled) return dashedFrame(box, look(Role::Disabled));
  frame(box, focused(control) ? look(Role::Focus) : look(Role::Face));
}

void drawMultiLineEdit(HWND control, const CellRect& box) {
  boxFrame(control, box);
  const EditState& e = control->edit;
  const std::vector<std::string> lines =
      wrapText(control->text, static_cast<std::size_t>(std::max(1, e.visibleColumns)));
  const int rows = box.height - 2;
  for (int r = 0; r < rows; ++r) {
    const std::size_t index = e.firstLine + static_cast<std::size_t>(r);
    // Rows past the end of the text are still written, as spaces, so that nothing older shows
    // through.
    const std::string line = index < lines.size() ? lines[index] : std::string();
    put(box.row + 1 + r, box.col + 1, fitted(line, box.width - 2), faceOf(control));
  }
  scrollMarks(box, e.firstLine > 0, e.firstLine + static_cast<std::size_t>(rows) < lines.size(),
              focused(control) ? look(Role::Focus) : faceOf(control));
}

void drawListBox(HWND control, const CellRect& box) {
  boxFrame(control, box);
  const ListState& l = control->list;
  const int rows = box.height - 2;
  const bool multiple = (control->style & LBS_MULTIPLESEL) != 0;
  // While redraw is off no entry rows are written, but the frame and the scroll marks still are.
  for (int r = 0; r < rows && l.redraw; ++r) {
    const int index = l.top + r;
    std::string line;
    attr_t attributes = faceOf(control);
    if (index < static_cast<int>(l.items.size())) {
      const bool on = l.selected[static_cast<std::size_t>(index)];
      // A multiple-selection list shows its state in the four cells before the entry; a
      // single-selection list uses bold instead.
      line = (multiple ? (on ? "[x] " : "[ ] ") : "") + l.items[static_cast<std::size_t>(index)];
      if (!multiple && on) attributes |= A_BOLD;
      // The caret entry of the focused list takes the focus look in place of the bold; in a
      // multiple-selection list "[x]" still tells whether it is selected.
      if (index == l.caret && focused(control)) attributes = look(Role::Focus);
    }
    put(box.row + 1 + r, box.col + 1, fittedWithMark(line, box.width - 2), attributes);
  }
  scrollMarks(box, l.top > 0, l.top + rows < static_cast<int>(l.items.size()),
              focused(control) ? look(Role::Focus) : faceOf(control));
}

void drawComboBox(const ControlCells& item) {
  HWND control = item.control;
  const CellRect& box = item.box;
  const ListState& l = control->list;
  const std::string current = l.current >= 0 ? l.items[static_cast<std::size_t>(l.current)] : std::string();
  const attr_t attributes =
      focused(control) ? look(Role::Focus) : (control->enabled ? look(Role::Field) : look(Role::Disabled));
  const std::string ends = brackets(control, '[', ']');
  // Four cells go to the brackets, a space and the "v", so a box 20 wide shows 16 characters of
  // the entry.
  put(box.row, box.col, ends.substr(0, 1) + fittedWithMark(current, box.width - 4) + " v" + ends.substr(1, 1),
      attributes);
}

// The open list of a combo box: its entries between side lines with a
// bottom line, scrolled to the chosen entry, which is highlighted; "^" and
// "v" show that more entries lie above or below.
void drawDroppedList(const ControlCells& item, int left, int top) {
  const ListState& l = item.control->list;
  // Still relative to the inside of the dialog, as the item is; left and top move it to the
  // screen.
  CellRect list = droppedBox(item);
  list.col += left;
  list.row += top;
  const int count = static_cast<int>(l.items.size());
  for (int r = 0; r < list.height; ++r) {
    const int index = l.top + r;
    const std::string text = index < count ? l.items[static_cast<std::size_t>(index)] : "";
    const attr_t attributes = index == l.current ? look(Role::Focus) : look(Role::Field);
    putLine(list.row + r, list.col, Line::Vertical, look(Role::Face));
    put(list.row + r, list.col + 1, fittedWithMark(text, list.width - 2), attributes);
    // In a list one row high with entries both ways, "^" is the mark shown.
    const bool moreAbove = r == 0 && l.top > 0;
    const bool moreBelow = r == list.height - 1 && l.top + list.height < count;
    if (moreAbove || moreBelow) {
      putChar(list.row + r, list.right() - 1, (moreAbove ? '^' : 'v') | look(Role::Face));
    } else {
      putLine(list.row + r, list.right() - 1, Line::Vertical, look(Role::Face));
    }
  }
  // The rows of the list take its whole height, so the closing line lies one row below it.
  const int bottom = list.bottom();
  putLine(bottom, list.col, Line::BottomLeft, look(Role::Face));
  for (int c = list.col + 1; c < list.right() - 1; ++c) putLine(bottom, c, Line::Horizontal, look(Role::Face));
  putLine(bottom, list.right() - 1, Line::BottomRight, look(Role::Face));
}

void drawControl(const ControlCells& item, int left, int top) {
  HWND control = item.control;
  if (!control->visible) return;
  // The box is copied and shifted from the dialog's inside to screen cells, so the drawing
  // functions below work in screen cells and the caller's layout stays as it was.
  CellRect box = item.box;
  box.col += left;
  box.row += top;
  switch (control->kind) {
    case WindowClass::Static: return drawStatic(control, box);
    case WindowClass::Button: return drawButton(control, box);
    case WindowClass::Edit:
      return control->isMultiLineEdit() ? drawMultiLineEdit(control, box) : drawSingleLineEdit(control, box);
    case WindowClass::ListBox: return drawListBox(control, box);
    case WindowClass::ComboBox: return drawComboBox({control, box});
    case WindowClass::Dialog: return;
  }
}

// The caption line: the caption set into the frame's top line, which is a
// title bar in the title colours where there are colours.
void drawTitle(const std::string& text, const CellRect& outer) {
  for (int c = outer.col + 1; c < outer.right() - 1; ++c) putLine(outer.row, c, Line::Horizontal, look(Role::Title));
  if (text.empty()) return;
  const std::string caption = " " + text + " ";
  // A caption of 7 with its blanks in a dialog 40 wide starts 16 cells in. The lower bound of 1
  // keeps the left corner visible.
  put(outer.row, outer.col + std::max(1, (outer.width - static_cast<int>(caption.size())) / 2), caption,
      look(Role::Title));
}

int centredColumn(int width) { return std::max(0, (COLS - width) / 2); }

void blankKeyLine() { fill({0, LINES - 1, COLS, 1}, look(Role::KeyLine)); }

}  // namespace

void clearScreen() {
  // erase fills the screen with the current background, so the background has to be set first.
  bkgdset(' ' | look(Role::Desk));
  erase();
}

void drawDialog(HWND dialog, const DialogCells& cells, bool active) {
  shownFocus = active ? dialog->dialog->focus : nullptr;
  const CellRect outer{dialog->dialog->left, dialog->dialog->top, cells.width, cells.height};
  fill(outer, look(Role::Face));
  frame(outer, look(Role::Face));
  drawTitle(dialog->text, outer);
  for (const ControlCells& item : cells.controls) drawControl(item, outer.col + 1, outer.row + 1);
  for (const ControlCells& item : cells.controls) {  // an open list lies over the rest
    if (item.control->kind == WindowClass::ComboBox && item.control->list.dropped) {
      drawDroppedList(item, outer.col + 1, outer.row + 1);
    }
  }
}

void drawHelpWindow(const HelpWindow& window, int firstLine, const std::string& keys) {
  const CellRect& area = window.area;
  const HelpText& text = window.text;
  const attr_t pane = look(Role::Help);
  fill(area, pane);
  frame(area, pane);
  const int inner = area.width - 2;
  const GlyphLine title = fitGlyphs(text.title, inner - 4, L'>');
  put(area.row, area.col + 2, " ", look(Role::HelpTitle));
  putGlyphs(area.row, area.col + 3, title, area.right() - 1, look(Role::HelpTitle));
  put(area.row, area.col + 3 + widthOf(title), " ", look(Role::HelpTitle));
  const int rows = window.rows();
  for (int r = 0; r < rows; ++r) {
    const std::size_t index = static_cast<std::size_t>(firstLine + r);
    if (index < text.lines.size()) putGlyphs(area.row + 1 + r, area.col + 2, text.lines[index], area.right() - 2, pane);
  }
  scrollMarks(area, firstLine > 0, firstLine + rows < static_cast<int>(text.lines.size()), pane);
  const std::string shown = " " + keys + " ";
  if (static_cast<int>(shown.size()) <= inner - 2) {
    put(area.bottom() - 1, area.right() - 2 - static_cast<int>(shown.size()), shown, pane);
  }
}

void drawKeyLine(const std::vector<KeyHint>& hints) {
  const int row = LINES - 1;
  blankKeyLine();
  int col = 1;
  for (const KeyHint& hint : hints) {
    const int width = static_cast<int>(hint.key.size() + 1 + hint.action.size());
    if (col + width > COLS) break;  // what does not fit is left out whole
    put(row, col, hint.key, look(Role::KeyName));
    put(row, col + static_cast<int>(hint.key.size()) + 1, hint.action, look(Role::KeyLine));
    // Two blanks separate the hints: "F1" with "Help" is 7 wide at column 1, so the next one
    // starts at column 10.
    col += width + 2;
  }
}

// Takes the place of the key line until drawKeyLine is called again, and shows with the next
// refresh.
void drawBusyLine() {
  blankKeyLine();
  put(LINES - 1, 1, " Please wait... ", look(Role::Busy));
}

void drawTooSmall(ScreenSize needed, ScreenSize present) {
  clearScreen();
  auto size = [](ScreenSize s) { return std::to_string(s.width) + "x" + std::to_string(s.height); };
  const std::string text = "The terminal is too small:\nthis needs " + size(needed) + ",\nthe terminal has " +
                           size(present) + ".\nPlease make it larger.";
  // The message is wrapped to the terminal's own width, as it has to fit where the dialog did not.
  const std::vector<std::string> lines = wrapText(text, static_cast<std::size_t>(std::max(1, COLS)));
  const int top = std::max(0, (LINES - static_cast<int>(lines.size())) / 2);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    put(top + static_cast<int>(i), centredColumn(static_cast<int>(lines[i].size())), lines[i], look(Role::Desk));
  }
}

// Call this last: drawing moves the cursor, and the refresh leaves it where the final move put it.
// A null dialog gives a screen without a caret.
void showScreen(HWND dialog, const DialogCells& cells) {
  HWND focus = dialog == nullptr ? nullptr : dialog->dialog->focus;
  bool caret = false;
  if (focus != nullptr && focus->kind == WindowClass::Edit) {
    for (const ControlCells& item : cells.controls) {
      if (item.control != focus) continue;
      // One cell is added for the dialog's frame and one for the field's opening bracket or the
      // text box's frame.
      int col = dialog->dialog->left + 1 + item.box.col + 1;
      int row = dialog->dialog->top + 1 + item.box.row;
      if (focus->isMultiLineEdit()) {
        ++row;  // the top line of the text, inside the frame
      } else {
        // The caret stands at selEnd less the scrolled-off columns: selEnd 9 with firstColumn 4
        // gives 5. Taking the smaller of the two keeps the unsigned difference at 0 when selEnd
        // lies left of the visible part.
        col += static_cast<int>(focus->edit.selEnd - std::min(focus->edit.selEnd, focus->edit.firstColumn));
      }
      if (onScreen(row, col)) {
        move(row, col);
        caret = true;
      }
    }
  }
  curs_set(caret ? 1 : 0);
  refresh();
}

// Draws nothing by itself; the next refresh clears the terminal and writes every cell again, even
// those curses believes unchanged.
void repaintEverything() { clearok(curscr, TRUE); }

}  // namespace qrz

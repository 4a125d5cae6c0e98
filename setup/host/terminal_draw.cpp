#include "host/terminal_draw.h"

#include <algorithm>

#include <curses.h>

#include "dialog/text_lines.h"
#include "dialog/win_types.h"

namespace qrz {

namespace {

// Writes `text` at a cell, cut at the screen's edges.
void put(int row, int col, const std::string& text, attr_t attributes = A_NORMAL) {
  if (row < 0 || row >= LINES) return;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int c = col + static_cast<int>(i);
    if (c < 0 || c >= COLS) continue;
    mvaddch(row, c, static_cast<chtype>(static_cast<unsigned char>(text[i])) | attributes);
  }
}

void putChar(int row, int col, chtype ch) {
  if (row >= 0 && row < LINES && col >= 0 && col < COLS) mvaddch(row, col, ch);
}

// A caption with its "&" letter underlined.
void putCaption(int row, int col, const std::string& caption, attr_t attributes) {
  const std::string shown = visibleCaption(caption);
  put(row, col, shown, attributes);
  const int mark = mnemonicPosition(caption);
  if (mark >= 0) put(row, col + mark, shown.substr(static_cast<std::size_t>(mark), 1), attributes | A_UNDERLINE);
}

// Frames are drawn in plain ASCII, which every terminal shows the same way
// (and a screen capture reads as drawn).
void frame(const CellRect& box) {
  const int right = box.right() - 1;
  const int bottom = box.bottom() - 1;
  for (int c = box.col + 1; c < right; ++c) {
    putChar(box.row, c, '-');
    putChar(bottom, c, '-');
  }
  for (int r = box.row + 1; r < bottom; ++r) {
    putChar(r, box.col, '|');
    putChar(r, right, '|');
  }
  putChar(box.row, box.col, '+');
  putChar(box.row, right, '+');
  putChar(bottom, box.col, '+');
  putChar(bottom, right, '+');
}

void blank(const CellRect& box) {
  const std::string spaces(static_cast<std::size_t>(std::max(0, box.width)), ' ');
  for (int r = box.row; r < box.bottom(); ++r) put(r, box.col, spaces);
}

std::string fitted(const std::string& text, int width) {
  std::string out = text.substr(0, static_cast<std::size_t>(std::max(0, width)));
  out.resize(static_cast<std::size_t>(std::max(0, width)), ' ');
  return out;
}

bool focused(HWND control) { return control->parent->dialog->focus == control; }

attr_t stateAttributes(HWND control) { return control->enabled ? A_NORMAL : A_DIM; }

// Up and down marks on the right edge of a framed box whose content goes on.
void scrollMarks(const CellRect& box, bool moreAbove, bool moreBelow) {
  if (moreAbove) putChar(box.row + 1, box.right() - 1, '^');
  if (moreBelow) putChar(box.bottom() - 2, box.right() - 1, 'v');
}

void drawStatic(HWND control, const CellRect& box) {
  if ((control->style & SS_TYPEMASK) == SS_ICON) {
    put(box.row, box.col, "(" + control->text + ")", A_BOLD);
    return;
  }
  const bool prefix = (control->style & SS_NOPREFIX) == 0;
  const std::uint32_t align = control->style & SS_TYPEMASK;
  const std::vector<std::string> lines = staticLines(control, box.width);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int width = static_cast<int>(lines[i].size());
    int col = box.col;
    if (align == SS_CENTER) col += std::max(0, (box.width - width) / 2);
    if (align == SS_RIGHT) col += std::max(0, box.width - width);
    const int row = box.row + static_cast<int>(i);
    if (prefix && lines.size() == 1) {
      putCaption(row, col, control->text, stateAttributes(control));
    } else {
      put(row, col, lines[i], stateAttributes(control));
    }
  }
}

bool showsAsDefault(HWND button) {
  HWND focus = button->parent->dialog->focus;
  if (focus != nullptr && focus->isPushButton()) return focus == button;
  return button->buttonType() == BS_DEFPUSHBUTTON;
}

void drawButton(HWND control, const CellRect& box) {
  const attr_t attributes = stateAttributes(control) | (focused(control) ? A_REVERSE : A_NORMAL);
  if (control->isGroupBox()) {
    frame(box);
    putCaption(box.row, box.col + 1, control->text, stateAttributes(control));
    return;
  }
  const std::string caption = visibleCaption(control->text);
  if (control->isPushButton()) {
    const bool isDefault = showsAsDefault(control);
    std::string face(static_cast<std::size_t>(box.width), ' ');
    face.front() = isDefault ? '<' : '[';
    face.back() = isDefault ? '>' : ']';
    put(box.row, box.col, face, attributes | (isDefault ? A_BOLD : A_NORMAL));
    const int inner = box.width - 2;
    const int col = box.col + 1 + std::max(0, (inner - static_cast<int>(caption.size())) / 2);
    putCaption(box.row, col, control->text, attributes | (isDefault ? A_BOLD : A_NORMAL));
    return;
  }
  put(box.row, box.col, control->check != 0 ? (control->isRadioButton() ? "(*) " : "[x] ")
                                            : (control->isRadioButton() ? "( ) " : "[ ] "),
      stateAttributes(control));
  putCaption(box.row, box.col + 4, control->text, attributes);
}

void drawSingleLineEdit(HWND control, const CellRect& box) {
  const EditState& e = control->edit;
  const int inner = box.width - 2;
  const std::string visible =
      e.firstColumn < control->text.size() ? control->text.substr(e.firstColumn) : std::string();
  put(box.row, box.col, "[", stateAttributes(control));
  put(box.row, box.col + 1, fitted(visible, inner), stateAttributes(control) | A_UNDERLINE);
  put(box.row, box.right() - 1, "]", stateAttributes(control));
  if (!focused(control)) return;
  const std::size_t low = std::min(e.selStart, e.selEnd);
  const std::size_t high = std::max(e.selStart, e.selEnd);
  for (std::size_t i = std::max(low, e.firstColumn); i < high; ++i) {
    const int col = box.col + 1 + static_cast<int>(i - e.firstColumn);
    if (col >= box.right() - 1) break;
    put(box.row, col, control->text.substr(i, 1), A_REVERSE);
  }
}

void drawMultiLineEdit(HWND control, const CellRect& box) {
  frame(box);
  const EditState& e = control->edit;
  const std::vector<std::string> lines = wrapText(control->text, static_cast<std::size_t>(std::max(1, e.visibleColumns)));
  const int rows = box.height - 2;
  for (int r = 0; r < rows; ++r) {
    const std::size_t index = e.firstLine + static_cast<std::size_t>(r);
    const std::string line = index < lines.size() ? lines[index] : std::string();
    put(box.row + 1 + r, box.col + 1, fitted(line, box.width - 3), stateAttributes(control));
  }
  scrollMarks(box, e.firstLine > 0, e.firstLine + static_cast<std::size_t>(rows) < lines.size());
}

void drawListBox(HWND control, const CellRect& box) {
  frame(box);
  const ListState& l = control->list;
  const int rows = box.height - 2;
  const bool multiple = (control->style & LBS_MULTIPLESEL) != 0;
  for (int r = 0; r < rows && l.redraw; ++r) {
    const int index = l.top + r;
    std::string line;
    attr_t attributes = stateAttributes(control);
    if (index < static_cast<int>(l.items.size())) {
      const bool on = l.selected[static_cast<std::size_t>(index)];
      line = (multiple ? (on ? "[x] " : "[ ] ") : "") + l.items[static_cast<std::size_t>(index)];
      if (!multiple && on) attributes |= A_BOLD;
      if (index == l.caret && focused(control)) attributes |= A_REVERSE;
    }
    put(box.row + 1 + r, box.col + 1, fitted(line, box.width - 2), attributes);
  }
  scrollMarks(box, l.top > 0, l.top + rows < static_cast<int>(l.items.size()));
}

void drawComboBox(const ControlCells& item) {
  HWND control = item.control;
  const CellRect& box = item.box;
  const ListState& l = control->list;
  const std::string current = l.current >= 0 ? l.items[static_cast<std::size_t>(l.current)] : std::string();
  const attr_t attributes = stateAttributes(control) | (focused(control) ? A_REVERSE : A_NORMAL);
  put(box.row, box.col, "[" + fitted(current, box.width - 4) + " v]", attributes);
}

void drawDroppedList(const ControlCells& item, int left, int top) {
  const ListState& l = item.control->list;
  CellRect list = droppedBox(item);
  list.col += left;
  list.row += top;
  for (int r = 0; r < list.height; ++r) {
    const int index = l.top + r;
    const std::string text = index < static_cast<int>(l.items.size()) ? l.items[static_cast<std::size_t>(index)] : "";
    put(list.row + r, list.col, "|" + fitted(text, list.width - 2) + "|", index == l.current ? A_REVERSE : A_NORMAL);
  }
}

void drawControl(const ControlCells& item, int left, int top) {
  HWND control = item.control;
  if (!control->visible) return;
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

}  // namespace

void clearScreen() {
  erase();
  bkgdset(' ');
}

void drawDialog(HWND dialog, const DialogCells& cells) {
  const int left = dialog->dialog->left;
  const int top = dialog->dialog->top;
  const CellRect outer{left, top, cells.width, cells.height};
  blank(outer);
  frame(outer);
  if (!dialog->text.empty()) {
    const std::string caption = " " + dialog->text + " ";
    put(top, left + std::max(1, (cells.width - static_cast<int>(caption.size())) / 2), caption, A_BOLD);
  }
  for (const ControlCells& item : cells.controls) drawControl(item, left + 1, top + 1);
  for (const ControlCells& item : cells.controls) {  // an open list lies over the rest
    if (item.control->kind == WindowClass::ComboBox && item.control->list.dropped) {
      drawDroppedList(item, left + 1, top + 1);
    }
  }
}

void drawHelpPane(const HelpTopic& topic, const CellRect& area, int firstLine) {
  blank(area);
  frame(area);
  const std::string title = topic.context == 0 ? " Help: Contents " : " Help: " + std::to_string(topic.context) + " ";
  put(area.row, area.col + 2, title, A_BOLD);
  std::vector<std::string> lines;
  for (const std::string& line : topic.lines) {
    for (const std::string& part : wrapText(line, static_cast<std::size_t>(std::max(1, area.width - 2)))) {
      lines.push_back(part);
    }
  }
  const int rows = area.height - 2;
  for (int r = 0; r < rows; ++r) {
    const std::size_t index = static_cast<std::size_t>(firstLine + r);
    if (index < lines.size()) put(area.row + 1 + r, area.col + 1, lines[index]);
  }
  scrollMarks(area, firstLine > 0, firstLine + rows < static_cast<int>(lines.size()));
}

void drawBusyMark() {
  const std::string mark = " Please wait... ";
  put(LINES - 1, std::max(0, COLS - static_cast<int>(mark.size())), mark, A_REVERSE | A_BOLD);
}

void showScreen(HWND dialog, const DialogCells& cells) {
  HWND focus = dialog == nullptr ? nullptr : dialog->dialog->focus;
  bool caret = false;
  if (focus != nullptr && focus->kind == WindowClass::Edit && !focus->isMultiLineEdit()) {
    for (const ControlCells& item : cells.controls) {
      if (item.control != focus) continue;
      const int col = dialog->dialog->left + 1 + item.box.col + 1 +
                      static_cast<int>(focus->edit.selEnd - std::min(focus->edit.selEnd, focus->edit.firstColumn));
      const int row = dialog->dialog->top + 1 + item.box.row;
      if (row >= 0 && row < LINES && col >= 0 && col < COLS) {
        move(row, col);
        caret = true;
      }
    }
  }
  curs_set(caret ? 1 : 0);
  refresh();
}

}  // namespace qrz

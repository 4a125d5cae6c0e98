#include "host/terminal_layout.h"

#include <algorithm>

#include "dialog/text_lines.h"

namespace qrz {

namespace {

constexpr int kFrame = 1;               // cells of frame on each side
constexpr int kCaptionMargin = 4;       // corner, blank, caption, blank, corner
constexpr int kGroupCaptionMargin = 5;  // corner, line, blank, caption, blank, corner
constexpr int kRadioMark = 4;           // "(*) "
constexpr int kButtonEnds = 2;          // "[" and "]"
constexpr int kMaxDroppedRows = 6;

bool showsAmpersands(HWND control) {
  return control->kind == WindowClass::Static && (control->style & SS_NOPREFIX) != 0;
}

bool isIcon(HWND control) { return control->kind == WindowClass::Static && (control->style & SS_TYPEMASK) == SS_ICON; }

bool isFramed(HWND control) { return control->kind == WindowClass::ListBox || control->isMultiLineEdit(); }

CellRect cellsOf(HWND control) {
  CellRect box;
  box.col = columnOf(control->x);
  box.row = rowOf(control->y);
  box.width = std::max(1, columnOf(control->x + control->cx) - box.col);
  box.height = std::max(1, rowOf(control->y + control->cy) - box.row);
  const bool oneRow = control->kind == WindowClass::ComboBox || control->isPushButton() || control->isRadioButton() ||
                      (control->kind == WindowClass::Edit && !isFramed(control));
  if (oneRow) box.height = 1;  // an open combo list lies over what is below
  return box;
}

// A static text whose caption is longer than its rectangle runs on to the
// right as far as the screen allows, and in the rows below beyond that.
void fitStatic(HWND control, CellRect& box, int widestClient) {
  if (isIcon(control)) {
    box.width = std::max(box.width, 3);  // "(i)"
    return;
  }
  const int room = std::max(1, widestClient - box.col);
  box.width = std::clamp(captionWidth(control), box.width, std::max(box.width, room));
  box.height = std::max(box.height, static_cast<int>(staticLines(control, box.width).size()));
}

Hit contentHit(const ControlCells& item, int col, int row) {
  const CellRect& box = item.box;
  HWND control = item.control;
  Hit hit{Hit::Part::Content, control, 0, 0};
  if (isFramed(control)) {
    if (col == box.right() - 1) {
      hit.part = row < box.row + box.height / 2 ? Hit::Part::ScrollUp : Hit::Part::ScrollDown;
      return hit;
    }
    if (row == box.row || row == box.bottom() - 1) return {};  // the frame
    hit.row = row - box.row - 1;
    return hit;
  }
  if (control->kind == WindowClass::Edit) hit.column = std::max(0, col - box.col - 1);  // after "["
  return hit;
}

bool isInside(const CellRect& group, const CellRect& box) {
  return box.row > group.row && box.bottom() < group.bottom() && box.col > group.col && box.right() < group.right();
}

bool isFree(const DialogCells& cells, int col, int row) {
  for (const ControlCells& other : cells.controls) {
    if (!other.control->isGroupBox() && other.box.contains(col, row)) return false;
  }
  return true;
}

// Moves the controls inside `group` that start at column `col` by `step`
// when every cell they move into is free; controls that stand in one
// column stay in one column.
void shiftColumn(DialogCells& cells, const CellRect& group, int col, int step) {
  std::vector<ControlCells*> column;
  for (ControlCells& item : cells.controls) {
    if (!item.control->isGroupBox() && isInside(group, item.box) && item.box.col == col) column.push_back(&item);
  }
  for (const ControlCells* item : column) {
    const CellRect& box = item->box;
    const int into = step > 0 ? box.right() : box.col - 1;
    if (into <= group.col || into >= group.right() - 1 || !isFree(cells, into, box.row)) return;
  }
  for (ControlCells* item : column) item->box.col += step;
}

// A control that touches the inside of its group's frame moves one cell
// away from it where there is room, so that no caption runs into a frame
// line.
void keepInsideGroups(DialogCells& cells) {
  for (std::size_t i = 0; i < cells.controls.size(); ++i) {
    if (!cells.controls[i].control->isGroupBox()) continue;
    const CellRect group = cells.controls[i].box;
    std::vector<int> touchLeft;
    std::vector<int> touchRight;
    for (const ControlCells& item : cells.controls) {
      if (item.control->isGroupBox() || !isInside(group, item.box)) continue;
      if (item.box.col == group.col + 1) touchLeft.push_back(item.box.col);
      if (item.box.right() == group.right() - 1) touchRight.push_back(item.box.col);
    }
    for (int col : touchLeft) shiftColumn(cells, group, col, 1);
    for (int col : touchRight) shiftColumn(cells, group, col, -1);
  }
}

// The first column a single-line field shows: a text that fits shows
// whole (at its end the caret may stand on the closing bracket);
// otherwise the caret's cell stays in view and no columns are left empty
// after the end of the text.
void scrollField(HWND edit) {
  EditState& e = edit->edit;
  const std::size_t visible = static_cast<std::size_t>(std::max(1, e.visibleColumns));
  const std::size_t size = edit->text.size();
  const std::size_t caret = std::min(e.selEnd, size);
  if (size <= visible) {
    e.firstColumn = 0;
    return;
  }
  std::size_t first = std::min(e.firstColumn, size + 1 - visible);
  if (caret < first) first = caret;
  if (caret >= first + visible) first = caret - visible + 1;
  e.firstColumn = first;
}

// An open list shows the chosen entry.
void scrollDroppedList(HWND combo) {
  ListState& l = combo->list;
  const int rows = droppedRows(combo);
  const int count = static_cast<int>(l.items.size());
  if (l.current >= 0) {
    l.top = std::min(l.top, l.current);
    if (l.current >= l.top + rows) l.top = l.current - rows + 1;
  }
  l.top = std::clamp(l.top, 0, std::max(0, count - rows));
}

}  // namespace

int columnOf(int dialogUnitsAcross) { return (2 * dialogUnitsAcross + 3) / 7; }

int unitsOfColumn(int column) { return (7 * column + 1) / 2; }

int rowOf(int dialogUnitsDown) { return (dialogUnitsDown + 4) / 8; }

std::vector<std::string> staticLines(HWND control, int width) {
  std::string text = showsAmpersands(control) ? control->text : visibleCaption(control->text);
  return wrapText(text, static_cast<std::size_t>(std::max(1, width)));
}

int captionWidth(HWND control) {
  if (isIcon(control)) return 3;
  const int text = static_cast<int>(visibleCaption(control->text).size());
  switch (control->kind) {
    case WindowClass::Static: {
      std::size_t longest = 0;
      const std::string shown = showsAmpersands(control) ? control->text : visibleCaption(control->text);
      for (const std::string& line : splitLines(shown)) longest = std::max(longest, line.size());
      return static_cast<int>(longest);
    }
    case WindowClass::Button:
      if (control->isGroupBox()) return text + kGroupCaptionMargin;
      if (control->isPushButton()) return text + kButtonEnds;
      return text + kRadioMark;
    default: return 0;
  }
}

DialogCells layoutDialog(HWND dialog, int screenWidth) {
  DialogCells cells;
  const int widestClient = std::max(1, screenWidth - 2 * kFrame);
  int clientWidth = columnOf(dialog->cx);
  int clientHeight = rowOf(dialog->cy);
  for (const auto& item : dialog->dialog->controls) {
    HWND control = item.get();
    CellRect box = cellsOf(control);
    if (control->kind == WindowClass::Static) {
      fitStatic(control, box, widestClient);
    } else {
      box.width = std::max(box.width, captionWidth(control));  // a long caption runs on
    }
    cells.controls.push_back({control, box});
    clientWidth = std::max(clientWidth, box.right());
    clientHeight = std::max(clientHeight, box.bottom());
  }
  keepInsideGroups(cells);
  cells.width = std::max(clientWidth + 2 * kFrame, static_cast<int>(dialog->text.size()) + kCaptionMargin);
  cells.height = clientHeight + 2 * kFrame;
  return cells;
}

void applyLayout(const DialogCells& cells) {
  for (const ControlCells& item : cells.controls) {
    HWND control = item.control;
    if (control->kind == WindowClass::Edit) {
      const bool framed = isFramed(control);
      control->edit.visibleColumns = std::max(1, item.box.width - (framed ? 3 : 2));
      control->edit.visibleRows = std::max(1, item.box.height - (framed ? 2 : 0));
      if (!framed) scrollField(control);
    } else if (control->kind == WindowClass::ListBox) {
      control->list.visibleRows = std::max(1, item.box.height - 2);
    } else if (control->kind == WindowClass::ComboBox) {
      control->list.visibleRows = droppedRows(control);
      if (control->list.dropped) scrollDroppedList(control);
    }
  }
}

int droppedRows(HWND combo) {
  const int items = static_cast<int>(combo->list.items.size());
  // The list and its bottom line stay inside the dialog where it leaves
  // room for them.
  const int room = rowOf(combo->parent->cy) - (rowOf(combo->y) + 1) - 1;
  return std::clamp(items, 1, std::clamp(room, 1, kMaxDroppedRows));
}

CellRect droppedBox(const ControlCells& combo) {
  return {combo.box.col, combo.box.row + 1, combo.box.width, droppedRows(combo.control)};
}

Hit hitTest(const DialogCells& cells, int col, int row) {
  const int c = col - kFrame;
  const int r = row - kFrame;
  for (const ControlCells& item : cells.controls) {  // an open list lies over everything
    if (item.control->kind != WindowClass::ComboBox || !item.control->list.dropped) continue;
    const CellRect list = droppedBox(item);
    if (list.contains(c, r)) return {Hit::Part::Content, item.control, 0, 1 + r - list.row};
  }
  for (const ControlCells& item : cells.controls) {
    if (!item.control->visible || item.control->isGroupBox()) continue;
    if (item.box.contains(c, r)) return contentHit(item, c, r);
  }
  return {};
}

}  // namespace qrz

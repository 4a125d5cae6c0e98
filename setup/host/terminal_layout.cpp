#include "host/terminal_layout.h"

#include <algorithm>

#include "dialog/text_lines.h"

namespace qrz {

namespace {

constexpr int kFrame = 1;         // cells of frame on each side
constexpr int kCaptionMargin = 4;  // corner, blank, caption, blank, corner
constexpr int kRadioMark = 4;     // "(*) "
constexpr int kButtonEnds = 2;    // "[" and "]"
constexpr int kMaxDroppedRows = 6;

bool showsAmpersands(HWND control) {
  return control->kind == WindowClass::Static && (control->style & SS_NOPREFIX) != 0;
}

bool isIcon(HWND control) {
  return control->kind == WindowClass::Static && (control->style & SS_TYPEMASK) == SS_ICON;
}

CellRect cellsOf(HWND control) {
  CellRect box;
  box.col = columnOf(control->x);
  box.row = rowOf(control->y);
  box.width = std::max(1, columnOf(control->x + control->cx) - box.col);
  box.height = std::max(1, rowOf(control->y + control->cy) - box.row);
  if (control->kind == WindowClass::ComboBox) box.height = 1;  // the list opens over what lies below
  if (control->isPushButton() || control->isRadioButton()) box.height = 1;
  if (control->kind == WindowClass::Edit && !control->isMultiLineEdit()) box.height = 1;
  return box;
}

}  // namespace

int columnOf(int dialogUnitsAcross) { return (2 * dialogUnitsAcross + 3) / 7; }

int rowOf(int dialogUnitsDown) { return (dialogUnitsDown + 4) / 8; }

std::vector<std::string> staticLines(HWND control) {
  std::vector<std::string> lines = splitLines(control->text);
  if (!showsAmpersands(control)) {
    for (std::string& line : lines) line = visibleCaption(line);
  }
  return lines;
}

int captionWidth(HWND control) {
  if (isIcon(control)) return 3;  // "(i)"
  const int text = static_cast<int>(visibleCaption(control->text).size());
  switch (control->kind) {
    case WindowClass::Static: {
      std::size_t longest = 0;
      for (const std::string& line : staticLines(control)) longest = std::max(longest, line.size());
      return static_cast<int>(longest);
    }
    case WindowClass::Button:
      if (control->isGroupBox()) return text + 2;
      if (control->isPushButton()) return text + kButtonEnds;
      return text + kRadioMark;
    default:
      return 0;
  }
}

DialogCells layoutDialog(HWND dialog) {
  DialogCells cells;
  int clientWidth = columnOf(dialog->cx);
  int clientHeight = rowOf(dialog->cy);
  for (const auto& item : dialog->dialog->controls) {
    HWND control = item.get();
    CellRect box = cellsOf(control);
    box.width = std::max(box.width, captionWidth(control));  // a long caption runs on
    if (control->kind == WindowClass::Static) box.height = std::max(box.height, static_cast<int>(staticLines(control).size()));
    cells.controls.push_back({control, box});
    clientWidth = std::max(clientWidth, box.right());
    clientHeight = std::max(clientHeight, box.bottom());
  }
  cells.width = std::max(clientWidth + 2 * kFrame, static_cast<int>(dialog->text.size()) + kCaptionMargin);
  cells.height = clientHeight + 2 * kFrame;
  return cells;
}

void applyLayout(const DialogCells& cells) {
  for (const ControlCells& item : cells.controls) {
    HWND control = item.control;
    if (control->kind == WindowClass::Edit) {
      const bool framed = control->isMultiLineEdit();
      control->edit.visibleColumns = std::max(1, item.box.width - (framed ? 3 : 2));
      control->edit.visibleRows = std::max(1, item.box.height - (framed ? 2 : 0));
    } else if (control->kind == WindowClass::ListBox) {
      control->list.visibleRows = std::max(1, item.box.height - 2);
    } else if (control->kind == WindowClass::ComboBox) {
      control->list.visibleRows = droppedRows(control);
    }
  }
}

int droppedRows(HWND combo) {
  const int items = static_cast<int>(combo->list.items.size());
  return std::clamp(items, 1, kMaxDroppedRows);
}

}  // namespace qrz

// Where a dialog and its controls fall on a grid of character cells. A
// cell is 3.5 dialog units across and 8 down: a terminal cell is wider
// than the average character the templates were laid out for, and at 3.5
// units the captions of the templates fit their rectangles. A caption that
// is still longer than its rectangle runs on to the right, and the dialog
// widens to hold it and its own caption; a text set at run time that would
// run past the widest dialog the screen holds goes on in the rows below
// instead. A control that touches the inside of a group's frame keeps one
// cell away from it where there is room. Nothing here draws.
#pragma once

#include <string>
#include <vector>

#include "dialog/window.h"

namespace qrz {

struct CellRect {
  int col = 0;
  int row = 0;
  int width = 0;
  int height = 0;

  int right() const { return col + width; }    // one past the last column
  int bottom() const { return row + height; }  // one past the last row
  bool contains(int c, int r) const { return c >= col && c < right() && r >= row && r < bottom(); }
};

struct ControlCells {
  HWND control = nullptr;
  CellRect box;  // from the top left of the client area
};

struct DialogCells {
  int width = 0;  // outer: the frame, with the caption in its top line, and the client area
  int height = 0;
  std::vector<ControlCells> controls;
};

// Dialog units to cells, rounded to the nearest, and back: columnOf
// gives `column` again for unitsOfColumn(column).
int columnOf(int dialogUnitsAcross);
int rowOf(int dialogUnitsDown);
int unitsOfColumn(int column);

// Cells a control needs to show its caption whole (0 when it shows none).
int captionWidth(HWND control);

// The lines of a static text as shown: broken at CR LF and wrapped to
// `width`; "&" marks taken out unless the control shows them as they are.
std::vector<std::string> staticLines(HWND control, int width);

// The layout of a dialog on a screen `screenWidth` cells wide.
DialogCells layoutDialog(HWND dialog, int screenWidth);

// Tells the controls how many columns and rows of text they show, so that
// scrolling and clicks agree with the drawing; a field's text and an open
// list are scrolled to what they must show.
void applyLayout(const DialogCells& cells);

// Rows a dropped combo box list shows below its field: its entries, six at
// the most, and no more than the dialog has room for above its frame.
int droppedRows(HWND combo);

// What a mouse click at a cell (from the dialog's outer top left) lands on:
// the control, and the cell within its content in the terms its window
// procedure takes (a list entry's row, an edit field's column, the rows of
// an open combo list from 1), or its scroll bar.
struct Hit {
  enum class Part { None, Content, ScrollUp, ScrollDown };
  Part part = Part::None;
  HWND control = nullptr;
  int column = 0;
  int row = 0;
};
Hit hitTest(const DialogCells& cells, int col, int row);

// The cells of the open list of a combo box.
CellRect droppedBox(const ControlCells& combo);

}  // namespace qrz

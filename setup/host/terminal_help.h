// The help window: a framed window of its own over the dialogs, in the
// middle of the screen. It is as wide as the topic's longest line needs,
// so that the help file's own line breaks and indents show as they are,
// and as high as its lines need; a desk cell is left around it where the
// screen has room. Only a line wider than the screen allows is wrapped,
// at its indent. Nothing here draws.
#pragma once

#include <string>
#include <vector>

#include "dialog/dialog_host.h"
#include "host/terminal_layout.h"
#include "host/terminal_text.h"

namespace qrz {

struct HelpWindow {
  CellRect area;  // the frame and what is inside it
  HelpText text;  // wrapped to textWidth()

  // Rows and columns of text inside the frame and its blank columns.
  int rows() const { return area.height - 2; }
  int textWidth() const { return area.width - 4; }
  // The first line that may stand at the top, so that the window is full.
  int lastFirstLine() const;
};

HelpWindow layoutHelpWindow(const std::vector<std::string>& topicLines, ScreenSize screen, bool unicode);

}  // namespace qrz

/*
 * Lays a message box out again in character cells. It picks out the icon, message and buttons,
 * wraps the text, sizes the box to its widest part, and stores the positions as dialog units,
 * which the terminal layout later turns back into the same cells.
 */
#include "host/terminal_message_box.h"

#include <algorithm>
#include <string>
#include <vector>

#include "dialog/win_calls.h"
#include "host/terminal_layout.h"
#include "host/terminal_text.h"

namespace qrz {

namespace {

// In cells.
constexpr int kFrame = 1;
constexpr int kMargin = 2;     // between the frame and the text or buttons
constexpr int kIconWidth = 3;  // "(?)"
constexpr int kIconGap = 2;
constexpr int kButtonWidth = 10;  // "[ Ignore ]"
constexpr int kButtonGap = 2;
constexpr int kLongestLine = 72;  // lines stay readable on a wide screen
constexpr int kShortestLine = 12;
constexpr int kCaptionMargin = 4;

void place(HWND control, int col, int row, int width, int height) {
  control->x = unitsOfColumn(col);
  // Taking the difference of two converted columns puts the right edge exactly on a cell: column
  // 2, width 3 gives x 7 and cx 11, and 18 units is column 5 again.
  control->cx = unitsOfColumn(col + width) - control->x;
  control->y = row * 8;
  control->cy = height * 8;
}

bool isIcon(HWND control) { return control->kind == WindowClass::Static && (control->style & SS_TYPEMASK) == SS_ICON; }

}  // namespace

void fitMessageBox(HWND box, std::string_view text, int screenWidth) {
  HWND icon = nullptr;
  HWND message = nullptr;
  std::vector<HWND> buttons;
  for (const auto& control : box->dialog->controls) {
    if (isIcon(control.get())) {
      icon = control.get();
    } else if (control->kind == WindowClass::Static) {
      message = control.get();
    } else if (control->isPushButton()) {
      buttons.push_back(control.get());
    }
  }
  if (message == nullptr) return;

  const int textCol = kMargin + (icon != nullptr ? kIconWidth + kIconGap : 0);
  const int room = screenWidth - 2 * kFrame - textCol - kMargin;
  // On 80 columns with an icon, room is 80 - 2 - 7 - 2 = 69. On a tiny screen it can be negative,
  // so it is clamped before the cast to an unsigned type.
  const std::vector<std::string> lines =
      wrapMessage(text, static_cast<std::size_t>(std::clamp(room, kShortestLine, kLongestLine)));
  std::string joined;
  int textWidth = 1;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    joined += (i == 0 ? "" : "\r\n") + lines[i];
    textWidth = std::max(textWidth, static_cast<int>(lines[i].size()));
  }
  const int textHeight = static_cast<int>(lines.size());
  const int count = static_cast<int>(buttons.size());
  const int rowWidth = count * kButtonWidth + std::max(0, count - 1) * kButtonGap;
  // The caption lies in the frame's top line, so the frame's two cells come off its margin: a
  // caption of 20 asks for 22 client cells.
  const int clientWidth = std::max({textCol + textWidth + kMargin, rowWidth + 2 * kMargin,
                                    static_cast<int>(box->text.size()) + kCaptionMargin - 2 * kFrame});
  // One blank row above the text and one below: two lines fill rows 1 and 2, and the buttons stand
  // in row 4.
  const int buttonRow = 1 + textHeight + 1;

  SetWindowText(message, joined.c_str());
  place(message, textCol, 1, textWidth, textHeight);
  if (icon != nullptr) place(icon, kMargin, 1, kIconWidth, 1);
  int col = (clientWidth - rowWidth) / 2;
  for (HWND button : buttons) {
    place(button, col, buttonRow, kButtonWidth, 1);
    col += kButtonWidth + kButtonGap;
  }
  box->cx = unitsOfColumn(clientWidth);
  // Counts the button row and a blank row under it.
  box->cy = (buttonRow + 2) * 8;
}

}  // namespace qrz

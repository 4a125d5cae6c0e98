#include "message_box.h"

#include <algorithm>

#include "text_lines.h"
#include "win_calls.h"
#include "window.h"

namespace qrz {

namespace {

// Layout in dialog units: four across and eight down to a character.
constexpr int kMargin = 8;
constexpr int kIconWidth = 16;
constexpr int kButtonWidth = 40;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 8;

const char* buttonCaption(int id) {
  switch (id) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDABORT: return "&Abort";
    case IDRETRY: return "&Retry";
    case IDIGNORE: return "&Ignore";
    case IDYES: return "&Yes";
    case IDNO: return "&No";
    default: return "";
  }
}

ControlTemplate control(const char* className, std::string text, int id, std::uint32_t style, int x, int y,
                        int cx, int cy) {
  return ControlTemplate{className, std::move(text), id, style | WS_CHILD | WS_VISIBLE, x, y, cx, cy};
}

int buttonCount(HWND dialog) {
  return static_cast<int>(std::count_if(dialog->dialog->controls.begin(), dialog->dialog->controls.end(),
                                        [](const auto& item) { return item->kind == WindowClass::Button; }));
}

}  // namespace

std::string messageBoxIconMark(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return "X";
    case MB_ICONQUESTION: return "?";
    case MB_ICONEXCLAMATION: return "!";
    case MB_ICONINFORMATION: return "i";
    default: return "";
  }
}

DialogTemplate messageBoxTemplate(const std::string& text, const std::string& caption, UINT type) {
  DialogTemplate box;
  box.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
  box.caption = caption;
  const std::vector<std::string> lines = wrapText(text, kMessageBoxLineWidth);
  std::size_t longest = 0;
  std::string joined;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    longest = std::max(longest, lines[i].size());
    joined += (i == 0 ? "" : "\r\n") + lines[i];
  }
  const std::string mark = messageBoxIconMark(type);
  const int textX = kMargin + (mark.empty() ? 0 : kIconWidth + kMargin / 2);
  if (!mark.empty()) {
    box.controls.push_back(control("Static", mark, -1, SS_ICON, kMargin, kMargin, kIconWidth, 8));
  }
  const int textWidth = static_cast<int>(longest) * 4;
  const int textHeight = static_cast<int>(lines.size()) * 8;
  // SS_NOPREFIX keeps an ampersand in the message literal, while in the button captions it marks
  // the access key.
  box.controls.push_back(control("Static", joined, -1, SS_LEFT | SS_NOPREFIX, textX, kMargin, textWidth, textHeight));

  const std::vector<int> buttons = messageBoxButtons(type);
  const int count = static_cast<int>(buttons.size());
  const int rowWidth = count * kButtonWidth + (count - 1) * kButtonGap;
  // The wider of text and button row decides. Ten characters with an icon and MB_YESNO: the text
  // needs 28 + 40 + 8 = 76, the row 88 + 16 = 104, so the box is 104 wide and the first button
  // starts at 8.
  box.cx = std::max(textX + textWidth + kMargin, rowWidth + 2 * kMargin);
  const int buttonY = kMargin + textHeight + kMargin;
  box.cy = buttonY + kButtonHeight + kMargin / 2;
  const int defaultId = messageBoxDefaultButton(type);
  int x = (box.cx - rowWidth) / 2;
  for (int id : buttons) {
    const std::uint32_t style = (id == defaultId ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP;
    box.controls.push_back(control("Button", buttonCaption(id), id, style, x, buttonY, kButtonWidth, kButtonHeight));
    x += kButtonWidth + kButtonGap;
  }
  return box;
}

int defaultButtonOf(HWND box) {
  for (const auto& item : box->dialog->controls) {
    if (item->kind == WindowClass::Button && item->buttonType() == BS_DEFPUSHBUTTON) return item->id;
  }
  return IDOK;
}

INT_PTR CALLBACK messageBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  if (message == WM_INITDIALOG) {
    SetFocus(GetDlgItem(dialog, defaultButtonOf(dialog)));
    return 0;
  }
  if (message != WM_COMMAND) return 0;
  const int id = static_cast<int>(LOWORD(wParam));
  if (GetDlgItem(dialog, id) != nullptr) {
    EndDialog(dialog, id);
  } else if (id == IDCANCEL && buttonCount(dialog) == 1 && GetDlgItem(dialog, IDOK) != nullptr) {
    EndDialog(dialog, IDOK);  // Esc in a box with OK alone
  }
  return 1;
}

}  // namespace qrz

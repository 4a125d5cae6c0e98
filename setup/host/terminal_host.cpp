#include "host/terminal_host.h"

#include <algorithm>
#include <cstdlib>

#include "dialog/message_box.h"
#include "dialog/placement.h"
#include "dialog/text_lines.h"
#include "dialog/win_calls.h"
#include "host/terminal_draw.h"
#include "host/terminal_hints.h"
#include "host/terminal_message_box.h"
#include "host/terminal_screen.h"
#include "log/standard_error.h"

namespace qrz {

namespace {

constexpr int kWheelDelta = 120;
constexpr int kKeyLineRows = 1;

// Up, Down, PgUp, PgDn, Home and End on a multi-line text box work its
// scroll bar, a line or a page at a time, or to either end.
bool scrollsTextBox(HWND dialog, const KeyEvent& key) {
  HWND focus = dialog->dialog->focus;
  if (focus == nullptr || !focus->isMultiLineEdit() || key.alt) return false;
  const int page = std::max(1, focus->edit.visibleRows);
  const int all =
      static_cast<int>(wrapText(focus->text, static_cast<std::size_t>(std::max(1, focus->edit.visibleColumns))).size());
  int lines = 0;
  switch (key.vk) {
    case VK_UP: lines = -1; break;
    case VK_DOWN: lines = 1; break;
    case VK_PRIOR: lines = -page; break;
    case VK_NEXT: lines = page; break;
    case VK_HOME: lines = -all; break;
    case VK_END: lines = all; break;
    default: return false;
  }
  for (int i = 0; i < std::abs(lines); ++i) SendMessage(focus, WM_VSCROLL, lines < 0 ? SB_LINEUP : SB_LINEDOWN, 0);
  return true;
}

}  // namespace

TerminalHost::~TerminalHost() { stop(); }

bool TerminalHost::start() {
  if (!openScreen()) return false;
  started_ = true;
  holdErrorLines(true);
  return true;
}

void TerminalHost::stop() {
  closeScreen();
  holdErrorLines(false);
}

void TerminalHost::releaseScreen() { stop(); }

bool TerminalHost::haveScreen() { return screenOpen() || (started_ && start()); }

ScreenSize TerminalHost::screenSize() {
  const ScreenSize screen = terminalSize();
  return {screen.width, std::max(0, screen.height - kKeyLineRows)};
}

ScreenSize TerminalHost::outerSize(HWND dialog) {
  const DialogCells cells = layoutDialog(dialog, terminalSize().width);
  return {cells.width, cells.height};
}

void TerminalHost::runModal(HWND dialog) {
  if (!haveScreen()) {
    EndDialog(dialog, 0);
    return;
  }
  open_.push_back({dialog, false, {}});
  if (!dialog->dialog->placed) place(open_.back());
  loop(dialog);
  open_.pop_back();
  if (!open_.empty()) redraw(false);
}

int TerminalHost::messageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
  if (!haveScreen()) return messageBoxDefaultButton(type);
  auto box = createDialog(messageBoxTemplate(text, caption, type), messageBoxProc, owner);
  ModalScope modal(box.get());
  open_.push_back({box.get(), true, text});
  place(open_.back());
  initDialog(box.get());
  loop(box.get());
  open_.pop_back();
  if (!open_.empty()) redraw(false);
  return static_cast<int>(box->dialog->result);
}

// Dialogs stand where centring puts them; a message box, wrapped to the
// screen's width, stands in the middle of everything.
void TerminalHost::place(const Open& open) {
  const ScreenSize screen = screenSize();
  if (open.messageBox) fitMessageBox(open.dialog, open.text, screen.width);
  const ScreenSize outer = outerSize(open.dialog);
  Position at = centeredPosition(outer.width, outer.height, screen.width, screen.height);
  if (open.messageBox) at.y = (screen.height - outer.height) / 2;
  SetWindowPos(open.dialog, HWND_TOP, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}

void TerminalHost::loop(HWND dialog) {
  DialogState& state = *dialog->dialog;
  while (!state.ended) {
    redraw(true);
    handle(dialog, readInput());
    deliverPosted(dialog);
  }
}

void TerminalHost::handle(HWND dialog, const InputEvent& input) {
  switch (input.kind) {
    case InputEvent::Kind::Closed:
      // With no more input there is no one to answer: a dialog ends as
      // cancelled, a message box with its default button.
      EndDialog(dialog, open_.back().messageBox ? defaultButtonOf(dialog) : 0);
      return;
    case InputEvent::Kind::Resize:
      for (const Open& each : open_) place(each);
      return;
    case InputEvent::Kind::Repaint: repaintEverything(); return;
    case InputEvent::Kind::None: return;
    default: break;
  }
  if (tooSmall()) return;  // what cannot be seen takes no input
  if (helpOpen_) {
    // The help window lies over the dialogs and takes the keys and the wheel.
    if (input.kind == InputEvent::Kind::Key) return helpKey(input.key);
    if (input.kind == InputEvent::Kind::WheelUp || input.kind == InputEvent::Kind::WheelDown) {
      return scrollHelp(input.kind == InputEvent::Kind::WheelUp ? -1 : 1);
    }
    return;
  }
  switch (input.kind) {
    case InputEvent::Kind::Key: return handleKey(dialog, input.key);
    case InputEvent::Kind::Paste: return paste(dialog, input.text);
    case InputEvent::Kind::Click: return click(dialog, input.col, input.row);
    case InputEvent::Kind::WheelUp:
    case InputEvent::Kind::WheelDown:
      return wheel(dialog, input.col, input.row, input.kind == InputEvent::Kind::WheelUp);
    default: return;
  }
}

void TerminalHost::handleKey(HWND dialog, const KeyEvent& key) {
  if (key.vk == VK_F1 && !key.alt) return pressHelpButton(dialog);
  if (scrollsTextBox(dialog, key)) return;
  dispatchKey(dialog, key);
}

// F1 opens the help of the dialog on screen as its Help button does.
void TerminalHost::pressHelpButton(HWND dialog) {
  HWND help = GetDlgItem(dialog, kHelpCommand);
  if (help == nullptr || !help->enabled || !help->visible) return;
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(kHelpCommand), BN_CLICKED),
              reinterpret_cast<LPARAM>(help));
}

void TerminalHost::paste(HWND dialog, const std::string& text) {
  HWND focus = dialog->dialog->focus;
  if (focus == nullptr || focus->kind != WindowClass::Edit || focus->isMultiLineEdit()) return;
  for (char c : text) SendMessage(focus, WM_CHAR, static_cast<unsigned char>(c), 0);
}

ScreenSize TerminalHost::neededSize() {
  ScreenSize needed;
  const int width = terminalSize().width;
  for (const Open& each : open_) {
    const DialogCells cells = layoutDialog(each.dialog, width);
    needed.width = std::max(needed.width, cells.width);
    needed.height = std::max(needed.height, cells.height + kKeyLineRows);
  }
  return needed;
}

bool TerminalHost::tooSmall() {
  const ScreenSize needed = neededSize();
  const ScreenSize present = terminalSize();
  return needed.width > present.width || needed.height > present.height;
}

void TerminalHost::redraw(bool waiting) {
  clearScreen();
  if (tooSmall()) {
    drawTooSmall(neededSize(), terminalSize());
    showScreen(nullptr, {});
    return;
  }
  const int width = terminalSize().width;
  HWND top = open_.empty() ? nullptr : open_.back().dialog;
  const bool help = helpOpen_ && top != nullptr;
  DialogCells cells;
  for (const Open& each : open_) {
    cells = layoutDialog(each.dialog, width);
    applyLayout(cells);
    drawDialog(each.dialog, cells, each.dialog == top && !help);
  }
  if (help) {
    const HelpWindow window = helpWindow();
    helpFirstLine_ = std::clamp(helpFirstLine_, 0, window.lastFirstLine());
    drawHelpWindow(window, helpFirstLine_, helpKeys());
  }
  if (busy_ && !waiting) {
    drawBusyLine();
  } else if (help) {
    drawKeyLine(helpKeyHints(helpWindow().lastFirstLine() > 0));
  } else if (top != nullptr) {
    drawKeyLine(keyHints(top));
  }
  showScreen(help ? nullptr : top, cells);
}

void TerminalHost::click(HWND dialog, int col, int row) {
  const DialogCells cells = layoutDialog(dialog, terminalSize().width);
  const Hit hit = hitTest(cells, col - dialog->dialog->left, row - dialog->dialog->top);
  switch (hit.part) {
    case Hit::Part::None: return;  // outside the dialog on top: modal, so nothing happens
    case Hit::Part::Content: return clickControl(hit.control, hit.column, hit.row);
    case Hit::Part::ScrollUp:
    case Hit::Part::ScrollDown:
      SendMessage(hit.control, WM_VSCROLL, hit.part == Hit::Part::ScrollUp ? SB_LINEUP : SB_LINEDOWN, 0);
      return;
  }
}

void TerminalHost::wheel(HWND dialog, int col, int row, bool up) {
  const DialogCells cells = layoutDialog(dialog, terminalSize().width);
  const Hit hit = hitTest(cells, col - dialog->dialog->left, row - dialog->dialog->top);
  if (hit.control == nullptr) return;
  const int delta = up ? kWheelDelta : -kWheelDelta;
  SendMessage(hit.control, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<unsigned>(delta)), 0);
}

// The keys of the help window. Closing goes through the program's host,
// so that whoever watches it (the log) learns that the help was closed.
void TerminalHost::helpKey(const KeyEvent& key) {
  if (key.alt) return;
  const HelpWindow window = helpWindow();
  const int page = std::max(1, window.rows());
  switch (key.vk) {
    case VK_F1:
    case VK_ESCAPE: return dialogHost().closeHelp();
    case VK_UP: return scrollHelp(-1);
    case VK_DOWN: return scrollHelp(1);
    case VK_PRIOR: return scrollHelp(-page);
    case VK_NEXT: return scrollHelp(page);
    case VK_HOME: return scrollHelp(-window.lastFirstLine());
    case VK_END: return scrollHelp(window.lastFirstLine());
    default: return;
  }
}

void TerminalHost::scrollHelp(int lines) {
  helpFirstLine_ = std::clamp(helpFirstLine_ + lines, 0, helpWindow().lastFirstLine());
}

HelpWindow TerminalHost::helpWindow() { return layoutHelpWindow(help_.lines, screenSize(), screenIsUnicode()); }

std::string TerminalHost::helpKeys() {
  return helpWindow().lastFirstLine() > 0 ? "PgUp/PgDn scroll, F1 close" : "F1 close";
}

void TerminalHost::showHelp(const HelpTopic& topic) {
  help_ = topic;
  helpOpen_ = true;
  helpFirstLine_ = 0;
}

void TerminalHost::closeHelp() { helpOpen_ = false; }

// The wait cursor is a mark on the bottom line, drawn at once: the program
// is busy and reads no keys until it is taken away. A box or dialog that
// waits for an answer meanwhile shows its keys instead.
void TerminalHost::setCursor(HCURSOR cursor) {
  busy_ = cursor == IDC_WAIT;
  if (screenOpen() && !open_.empty()) redraw(false);
}

}  // namespace qrz

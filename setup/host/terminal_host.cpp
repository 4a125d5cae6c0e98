#include "host/terminal_host.h"

#include <algorithm>

#include "dialog/dialog_manager.h"
#include "dialog/message_box.h"
#include "dialog/placement.h"
#include "dialog/win_calls.h"
#include "host/terminal_draw.h"
#include "host/terminal_layout.h"
#include "host/terminal_screen.h"

namespace qrz {

namespace {

constexpr int kHelpBesideWidth = 24;  // narrowest help pane beside a dialog
constexpr int kHelpBelowHeight = 4;   // lowest help pane below or above one
constexpr int kWheelDelta = 120;

// The help pane goes where the dialog leaves most room: to its right, below
// it, above it, or, on a screen it fills, under it.
CellRect helpArea(HWND dialog, const DialogCells& cells, ScreenSize screen) {
  const int right = dialog->dialog->left + cells.width;
  const int bottom = dialog->dialog->top + cells.height;
  if (screen.width - right >= kHelpBesideWidth) return {right, 0, screen.width - right, screen.height};
  if (screen.height - bottom >= kHelpBelowHeight) return {0, bottom, screen.width, screen.height - bottom};
  if (dialog->dialog->top >= kHelpBelowHeight) return {0, 0, screen.width, dialog->dialog->top};
  return {0, 0, screen.width, screen.height};
}

}  // namespace

TerminalHost::~TerminalHost() { stop(); }

bool TerminalHost::start() { return openScreen(); }

void TerminalHost::stop() { closeScreen(); }

ScreenSize TerminalHost::screenSize() { return terminalSize(); }

ScreenSize TerminalHost::outerSize(HWND dialog) {
  const DialogCells cells = layoutDialog(dialog, terminalSize().width);
  return {cells.width, cells.height};
}

void TerminalHost::runModal(HWND dialog) {
  if (!screenOpen()) {
    EndDialog(dialog, 0);
    return;
  }
  open_.push_back({dialog, false});
  if (!dialog->dialog->placed) place(open_.back());
  loop(dialog);
  open_.pop_back();
  if (!open_.empty()) redraw();
}

int TerminalHost::messageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
  if (!screenOpen()) return messageBoxDefaultButton(type);
  auto box = createDialog(messageBoxTemplate(text, caption, type), messageBoxProc, owner);
  ModalScope modal(box.get());
  open_.push_back({box.get(), true});
  place(open_.back());
  initDialog(box.get());
  loop(box.get());
  open_.pop_back();
  if (!open_.empty()) redraw();
  return static_cast<int>(box->dialog->result);
}

// Dialogs stand where centring puts them; a message box stands in the
// middle of everything.
void TerminalHost::place(const Open& open) {
  const ScreenSize screen = terminalSize();
  const ScreenSize outer = outerSize(open.dialog);
  Position at = centeredPosition(outer.width, outer.height, screen.width, screen.height);
  if (open.messageBox) at.y = (screen.height - outer.height) / 2;
  SetWindowPos(open.dialog, HWND_TOP, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}

void TerminalHost::loop(HWND dialog) {
  DialogState& state = *dialog->dialog;
  while (!state.ended) {
    redraw();
    const InputEvent input = readInput();
    switch (input.kind) {
      case InputEvent::Kind::Closed:
        // With no more input there is no one to answer: a dialog ends as
        // cancelled, a message box with its default button.
        EndDialog(dialog, open_.back().messageBox ? defaultButtonOf(dialog) : 0);
        break;
      case InputEvent::Kind::Resize:
        for (const Open& each : open_) place(each);
        break;
      case InputEvent::Kind::Key:
        if (!scrollsHelp(dialog, input.key.vk)) dispatchKey(dialog, input.key);
        break;
      case InputEvent::Kind::Click:
        click(dialog, input.col, input.row);
        break;
      case InputEvent::Kind::WheelUp:
      case InputEvent::Kind::WheelDown:
        wheel(dialog, input.col, input.row, input.kind == InputEvent::Kind::WheelUp);
        break;
    }
    deliverPosted(dialog);
  }
}

void TerminalHost::redraw() {
  clearScreen();
  const ScreenSize screen = terminalSize();
  if (helpOpen_ && !open_.empty()) {
    HWND under = open_.front().dialog;
    drawHelpPane(help_, helpArea(under, layoutDialog(under, screen.width), screen), helpFirstLine_);
  }
  DialogCells top;
  for (const Open& each : open_) {
    top = layoutDialog(each.dialog, screen.width);
    applyLayout(top);
    drawDialog(each.dialog, top);
  }
  if (busy_) drawBusyMark();
  showScreen(open_.empty() ? nullptr : open_.back().dialog, top);
}

void TerminalHost::click(HWND dialog, int col, int row) {
  const DialogCells cells = layoutDialog(dialog, terminalSize().width);
  const Hit hit = hitTest(cells, col - dialog->dialog->left, row - dialog->dialog->top);
  switch (hit.part) {
    case Hit::Part::None:
      return;  // outside the dialog on top: modal, so nothing happens
    case Hit::Part::Content:
      return clickControl(hit.control, hit.column, hit.row);
    case Hit::Part::ScrollUp:
    case Hit::Part::ScrollDown:
      SendMessage(hit.control, WM_VSCROLL, hit.part == Hit::Part::ScrollUp ? SB_LINEUP : SB_LINEDOWN, 0);
      return;
  }
}

void TerminalHost::wheel(HWND dialog, int col, int row, bool up) {
  const DialogCells cells = layoutDialog(dialog, terminalSize().width);
  const Hit hit = hitTest(cells, col - dialog->dialog->left, row - dialog->dialog->top);
  if (hit.control != nullptr) {
    const int delta = up ? kWheelDelta : -kWheelDelta;
    SendMessage(hit.control, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<unsigned>(delta)), 0);
  } else if (helpOpen_) {
    helpFirstLine_ = std::max(0, helpFirstLine_ + (up ? -1 : 1));
  }
}

bool TerminalHost::scrollsHelp(HWND dialog, int vk) {
  if (!helpOpen_ || (vk != VK_PRIOR && vk != VK_NEXT)) return false;
  HWND focus = dialog->dialog->focus;
  if (focus != nullptr && (focus->kind == WindowClass::ListBox || focus->isMultiLineEdit())) return false;
  helpFirstLine_ = std::max(0, helpFirstLine_ + (vk == VK_PRIOR ? -1 : 1));
  return true;
}

void TerminalHost::showHelp(const HelpTopic& topic) {
  help_ = topic;
  helpOpen_ = true;
  helpFirstLine_ = 0;
}

void TerminalHost::closeHelp() { helpOpen_ = false; }

// The wait cursor is a mark on the screen, drawn at once: the program is
// busy and reads no keys until it is taken away.
void TerminalHost::setCursor(HCURSOR cursor) {
  busy_ = cursor == IDC_WAIT;
  if (screenOpen() && !open_.empty()) redraw();
}

}  // namespace qrz

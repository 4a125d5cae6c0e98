// The thread's message boxes, seen through a CBT hook as USER32 activates
// them (class #32770, without a template of the program). Their buttons
// are not on show yet then, and the default is not marked: the box is read
// once a message posted on activation arrives, after its initialisation.
#include <map>

#include "dialog/dialog_host.h"
#include "dialog/message_box_kinds.h"
#include "dialog/win_calls.h"
#include "host/dialog_view.h"
#include "host/user32_dialogs.h"

namespace qrz {

namespace {

// Kept from the box's first activation until its WM_NCDESTROY; `content` stays empty until the
// posted WM_APP has been handled.
struct WatchedBox {
  WNDPROC original = nullptr;
  BoxContent content;
  bool answered = false;
};

// Null while the hook is off, which is how watchMessageBoxes tells whether a call has anything to
// do.
HHOOK cbtHook = nullptr;

// Entries of a std::map stay where they are when others are added or erased, so a reference to one
// box's entry holds while another box comes or goes.
std::map<HWND, WatchedBox>& watchedBoxes() {
  static std::map<HWND, WatchedBox> boxes;
  return boxes;
}

constexpr int kBoxButtons[] = {IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO};

// The button type is a number in the low style bits and not a set of flags, so it is masked out
// and compared whole.
bool isPushButton(HWND control) {
  char name[16] = {};
  GetClassNameA(control, name, sizeof name);
  const auto type = static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE)) & BS_TYPEMASK;
  return lstrcmpiA(name, "Button") == 0 && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
}

// All three tests are needed: dialogs of the program share the class #32770 but have a template
// id, and the text control tells a message box from other system dialogs.
bool isMessageBox(HWND window) {
  char name[16] = {};
  GetClassNameA(window, name, sizeof name);
  return lstrcmpA(name, "#32770") == 0 && dialogTemplateId(window) == 0 && GetDlgItem(window, kBoxTextId) != nullptr;
}

// The icon the box shows, as the MB_ICON flag that asks for it.
UINT iconFlagOf(HWND box) {
  const struct {
    LPCSTR icon;
    UINT flag;
  } icons[] = {{IDI_HAND, MB_ICONHAND}, {IDI_QUESTION, MB_ICONQUESTION}, {IDI_EXCLAMATION, MB_ICONEXCLAMATION},
               {IDI_ASTERISK, MB_ICONINFORMATION}};
  // LoadIconA with a null instance hands out shared system icons, so the same icon has the same
  // handle and comparing handles is enough. A box without one of the four gives 0, which adds no
  // icon flag.
  for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if ((static_cast<DWORD>(GetWindowLongA(child, GWL_STYLE)) & SS_TYPEMASK) != SS_ICON) continue;
    const auto shown = reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0));
    for (const auto& each : icons) {
      if (shown != nullptr && shown == LoadIconA(nullptr, each.icon)) return each.flag;
    }
  }
  return 0;
}

// Rebuilds the MessageBox arguments from the finished window. The MB_ type comes from the buttons
// found, the default one among them (0 if none is marked) and the icon.
BoxContent contentOf(HWND box) {
  BoxContent content;
  content.owner = GetWindow(box, GW_OWNER);
  content.text = windowText(GetDlgItem(box, kBoxTextId));
  content.caption = windowText(box);
  std::vector<int> buttons;
  int defaultButton = 0;
  for (int id : kBoxButtons) {
    HWND button = GetDlgItem(box, id);
    if (button == nullptr || !isPushButton(button)) continue;
    buttons.push_back(id);
    if ((static_cast<DWORD>(GetWindowLongA(button, GWL_STYLE)) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) defaultButton = id;
  }
  content.type = messageBoxType(buttons, defaultButton, iconFlagOf(box));
  return content;
}

// The button a command ends the box with: Esc in a box with OK alone is OK.
int answerOf(const BoxContent& content, int command) {
  // A command that is none of the box's buttons gives 0, meaning no answer. IDCANCEL in a Yes/No
  // box therefore counts as nothing, while in a box of type MB_OK it becomes IDOK.
  for (int id : messageBoxButtons(content.type)) {
    if (id == command) return id;
  }
  return command == IDCANCEL && (content.type & MB_TYPEMASK) == MB_OK ? IDOK : 0;
}

LRESULT CALLBACK watchBox(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto found = watchedBoxes().find(box);
  if (found == watchedBoxes().end()) return DefWindowProcA(box, message, wParam, lParam);
  WatchedBox& watched = found->second;
  // Copied out because the entry, and `watched` with it, is gone after the erase below, while the
  // last call still needs the procedure.
  const WNDPROC original = watched.original;
  // The message cbtProcedure posted; it is meant for this procedure and is not passed on to the
  // box.
  if (message == WM_APP) {
    watched.content = contentOf(box);
    dialogHost().boxShown(box, watched.content);
    return 0;
  }
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && !watched.answered) {
    if (const int answer = answerOf(watched.content, static_cast<int>(LOWORD(wParam))); answer != 0) {
      // Set before the host is told, so that a further click arriving meanwhile is not reported as
      // a second answer. The box's own procedure sees the click afterwards.
      watched.answered = true;
      dialogHost().boxAnswered(watched.content, answer);
    }
  }
  // The last message a window gets: the entry must go now, since USER32 may give the same handle
  // to a later window.
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrA(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    watchedBoxes().erase(found);
  }
  return CallWindowProcA(original, box, message, wParam, lParam);
}

LRESULT CALLBACK cbtProcedure(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) {
    const auto window = reinterpret_cast<HWND>(wParam);
    // A box is activated again whenever the person returns to it. Replacing its procedure a second
    // time would store watchBox as its own original, and CallWindowProcA would then recurse
    // without end.
    if (watchedBoxes().count(window) == 0 && isMessageBox(window)) {
      const auto original = reinterpret_cast<WNDPROC>(
          SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&watchBox)));
      watchedBoxes()[window] = {original, {}, false};
      PostMessageA(window, WM_APP, 0, 0);
    }
  }
  return CallNextHookEx(cbtHook, code, wParam, lParam);
}

}  // namespace

// Repeating a call with the same value changes nothing. Switching off removes the hook but leaves
// boxes already in the map watched until they are destroyed.
void watchMessageBoxes(bool on) {
  if (on && cbtHook == nullptr) {
    cbtHook = SetWindowsHookExA(WH_CBT, cbtProcedure, nullptr, GetCurrentThreadId());
  } else if (!on && cbtHook != nullptr) {
    UnhookWindowsHookEx(cbtHook);
    cbtHook = nullptr;
  }
}

}  // namespace qrz

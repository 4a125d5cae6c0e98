// Drop-down list combo boxes: one chosen entry on show; the list opens with
// Alt+Down, F4 or a click, and the arrows choose.
#include <algorithm>

#include "control_procs.h"
#include "win_calls.h"

namespace qrz {

namespace {

int count(HWND combo) { return static_cast<int>(combo->list.items.size()); }

// A drop-down list's window text is its chosen entry, as USER32 keeps it:
// GetWindowText reads what the field shows.
void setCurrent(HWND combo, int index) {
  combo->list.current = index;
  combo->text = index < 0 ? std::string() : combo->list.items[static_cast<std::size_t>(index)];
}

void setDropped(HWND combo, bool dropped) {
  // Without a change there is no notification: Esc or a loss of focus on a closed list sends no
  // CBN_CLOSEUP.
  if (combo->list.dropped == dropped) return;
  combo->list.dropped = dropped;
  if (dropped) combo->list.top = 0;
  notifyParent(combo, dropped ? CBN_DROPDOWN : CBN_CLOSEUP);
}

void choose(HWND combo, int index) {
  if (count(combo) == 0) return;
  index = std::clamp(index, 0, count(combo) - 1);
  if (index == combo->list.current) return;
  setCurrent(combo, index);
  notifyParent(combo, CBN_SELCHANGE);
}

// The arrows, Home and End change the choice at once, whether the list is open or closed. Enter
// and Esc therefore only close it; neither brings back an earlier choice.
void keyDown(HWND combo, int vk) {
  const int current = combo->list.current;
  switch (vk) {
    case VK_UP: choose(combo, current < 0 ? 0 : current - 1); break;
    case VK_DOWN: choose(combo, current + 1); break;
    case VK_HOME: choose(combo, 0); break;
    case VK_END: choose(combo, count(combo) - 1); break;
    case VK_F4: setDropped(combo, !combo->list.dropped); break;
    case VK_RETURN:
    case VK_ESCAPE:
      setDropped(combo, false);
      break;
    default: break;
  }
}

// Row 0 is the field; while the list is open, row 1 on are its entries.
void click(HWND combo, LPARAM where) {
  SetFocus(combo);
  const int row = mouseRow(where);
  if (!combo->list.dropped || row == 0) {
    setDropped(combo, !combo->list.dropped);
    return;
  }
  // With top at 2, a click on row 3 means entry 4. A row below the last entry chooses nothing but
  // still closes the list.
  const int index = combo->list.top + row - 1;
  if (index < count(combo)) choose(combo, index);
  setDropped(combo, false);
}

}  // namespace

LRESULT CALLBACK comboBoxWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ListState& l = window->list;
  switch (message) {
    case WM_GETDLGCODE:
      // While the list is open it keeps Enter and Esc for itself.
      return DLGC_WANTARROWS | DLGC_WANTCHARS | (l.dropped ? DLGC_WANTALLKEYS : 0);
    case CB_ADDSTRING:
      l.items.emplace_back(lParam == 0 ? "" : reinterpret_cast<const char*>(lParam));
      return count(window) - 1;
    case CB_RESETCONTENT:
      l.items.clear();
      setCurrent(window, -1);
      return 0;
    case CB_GETCOUNT:
      return count(window);
    case CB_GETCURSEL:
      return l.current < 0 ? CB_ERR : l.current;
    case CB_SETCURSEL: {
      const auto index = static_cast<LRESULT>(static_cast<std::intptr_t>(wParam));
      if (index < 0 || index >= count(window)) {
        setCurrent(window, -1);
        return CB_ERR;
      }
      setCurrent(window, static_cast<int>(index));
      return index;
    }
    case CB_SHOWDROPDOWN:
      setDropped(window, wParam != 0);
      return 1;
    case CB_GETDROPPEDSTATE:
      return l.dropped ? 1 : 0;
    case WM_KEYDOWN:
      keyDown(window, static_cast<int>(wParam));
      return 0;
    case WM_SYSKEYDOWN:
      if (wParam == static_cast<WPARAM>(VK_DOWN) || wParam == static_cast<WPARAM>(VK_UP)) {
        setDropped(window, !l.dropped);
      }
      return 0;
    case WM_LBUTTONDOWN:
      click(window, lParam);
      return 0;
    case WM_KILLFOCUS:
      setDropped(window, false);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

}  // namespace qrz

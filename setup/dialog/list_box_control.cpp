// List boxes: entries, a caret that marks the entry with the focus, and a
// selection that is one entry or, with LBS_MULTIPLESEL, any set of entries
// that Space or a click toggles. The arrows and a typed first letter move
// the caret.
#include <algorithm>
#include <cctype>
#include <string>

#include "control_procs.h"
#include "win_calls.h"

namespace qrz {

namespace {

int count(HWND list) { return static_cast<int>(list->list.items.size()); }
bool validIndex(HWND list, long index) { return index >= 0 && index < count(list); }
bool multiple(HWND list) { return (list->style & LBS_MULTIPLESEL) != 0; }

void notify(HWND list, unsigned code) {
  if ((list->style & LBS_NOTIFY) != 0) notifyParent(list, code);
}

void keepCaretVisible(HWND list) {
  ListState& l = list->list;
  const int rows = std::max(1, l.visibleRows);
  if (l.caret < l.top) l.top = l.caret;
  if (l.caret >= l.top + rows) l.top = l.caret - rows + 1;
}

void selectOnly(HWND list, int index) {
  std::fill(list->list.selected.begin(), list->list.selected.end(), false);
  if (validIndex(list, index)) list->list.selected[static_cast<std::size_t>(index)] = true;
}

// What Space or a click does to the entry under the caret.
void chooseCaretEntry(HWND list) {
  ListState& l = list->list;
  if (!validIndex(list, l.caret)) return;
  const auto at = static_cast<std::size_t>(l.caret);
  if (multiple(list)) {
    l.selected[at] = !l.selected[at];
  } else {
    selectOnly(list, l.caret);
  }
  notify(list, LBN_SELCHANGE);
}

// Puts the caret on `index`, which a single-selection list also selects,
// and tells the parent, so that what it shows of the entry with the focus
// can follow.
void moveCaretTo(HWND list, int index) {
  ListState& l = list->list;
  l.caret = std::clamp(index, 0, count(list) - 1);
  keepCaretVisible(list);
  if (!multiple(list)) selectOnly(list, l.caret);
  notify(list, LBN_SELCHANGE);
}

void moveCaret(HWND list, int vk) {
  ListState& l = list->list;
  if (count(list) == 0) return;
  const int page = std::max(1, l.visibleRows);
  int caret = l.caret;
  switch (vk) {
    case VK_UP: caret -= 1; break;
    case VK_DOWN: caret += 1; break;
    case VK_PRIOR: caret -= page; break;
    case VK_NEXT: caret += page; break;
    case VK_HOME: caret = 0; break;
    case VK_END: caret = count(list) - 1; break;
    default: return;
  }
  moveCaretTo(list, caret);
}

char foldCase(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// A typed character moves the caret to the next entry that begins with it,
// in either case, searching on from the caret and around; the entry under
// the caret comes last.
void findByFirstLetter(HWND list, char typed) {
  const int n = count(list);
  for (int step = 1; step <= n; ++step) {
    const int index = (list->list.caret + step) % n;
    const std::string& item = list->list.items[static_cast<std::size_t>(index)];
    if (!item.empty() && foldCase(item.front()) == foldCase(typed)) {
      moveCaretTo(list, index);
      return;
    }
  }
}

LRESULT addString(HWND list, LPARAM lParam) {
  ListState& l = list->list;
  l.items.emplace_back(lParam == 0 ? "" : reinterpret_cast<const char*>(lParam));
  l.selected.push_back(false);
  return count(list) - 1;
}

LRESULT setSel(HWND list, WPARAM select, LPARAM index) {
  if (!multiple(list)) return LB_ERR;
  if (index == -1) {
    std::fill(list->list.selected.begin(), list->list.selected.end(), select != 0);
    return 0;
  }
  if (!validIndex(list, index)) return LB_ERR;
  list->list.selected[static_cast<std::size_t>(index)] = select != 0;
  // Selecting an entry puts the caret on it; taking a selection away, or
  // selecting every entry, leaves the caret where it is.
  if (select != 0) {
    list->list.caret = static_cast<int>(index);
    keepCaretVisible(list);
  }
  return 0;
}

LRESULT selectedItems(HWND list, WPARAM capacity, LPARAM buffer) {
  int* out = reinterpret_cast<int*>(buffer);
  if (out == nullptr) return LB_ERR;
  LRESULT written = 0;
  for (int i = 0; i < count(list) && static_cast<WPARAM>(written) < capacity; ++i) {
    if (list->list.selected[static_cast<std::size_t>(i)]) out[written++] = i;
  }
  return written;
}

void click(HWND list, LPARAM where) {
  SetFocus(list);
  const int index = list->list.top + mouseRow(where);
  if (!validIndex(list, index)) return;
  list->list.caret = index;
  chooseCaretEntry(list);
}

void scroll(HWND list, int lines) {
  ListState& l = list->list;
  const int last = std::max(0, count(list) - std::max(1, l.visibleRows));
  l.top = std::clamp(l.top + lines, 0, last);
}

}  // namespace

LRESULT CALLBACK listBoxWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ListState& l = window->list;
  switch (message) {
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case LB_ADDSTRING:
      return addString(window, lParam);
    case LB_RESETCONTENT:
      l.items.clear();
      l.selected.clear();
      l.caret = l.top = 0;
      return 0;
    case LB_GETCOUNT:
      return count(window);
    case LB_GETTEXTLEN:
      return validIndex(window, static_cast<long>(wParam)) ? static_cast<LRESULT>(l.items[wParam].size()) : LB_ERR;
    case LB_SETSEL:
      return setSel(window, wParam, lParam);
    case LB_GETSEL:
      return validIndex(window, static_cast<long>(wParam)) ? (l.selected[wParam] ? 1 : 0) : LB_ERR;
    case LB_GETSELCOUNT:
      return multiple(window) ? std::count(l.selected.begin(), l.selected.end(), true) : LB_ERR;
    case LB_GETSELITEMS:
      return multiple(window) ? selectedItems(window, wParam, lParam) : LB_ERR;
    case LB_SETCARETINDEX:
      if (!validIndex(window, static_cast<long>(wParam))) return LB_ERR;
      l.caret = static_cast<int>(wParam);
      keepCaretVisible(window);
      return 0;
    case LB_GETCARETINDEX:
      return count(window) == 0 ? LB_ERR : l.caret;
    case LB_SETTOPINDEX:
      if (!validIndex(window, static_cast<long>(wParam))) return LB_ERR;
      l.top = static_cast<int>(wParam);
      return 0;
    case WM_KEYDOWN:
      if (wParam == static_cast<WPARAM>(VK_SPACE)) {
        chooseCaretEntry(window);
      } else {
        moveCaret(window, static_cast<int>(wParam));
      }
      return 0;
    case WM_CHAR:
      findByFirstLetter(window, static_cast<char>(wParam));
      return 0;
    case WM_LBUTTONDOWN:
      click(window, lParam);
      return 0;
    case WM_VSCROLL:
      scroll(window, LOWORD(wParam) == SB_LINEUP ? -1 : 1);
      return 0;
    case WM_MOUSEWHEEL:
      scroll(window, static_cast<short>(HIWORD(wParam)) > 0 ? -1 : 1);
      return 0;
    case WM_SETFOCUS:
      notify(window, LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      notify(window, LBN_KILLFOCUS);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

}  // namespace qrz

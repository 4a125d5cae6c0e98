// Edit controls: a single line with caret, selection (also by Shift with
// the caret keys) and horizontal scrolling, or several lines that scroll
// vertically. The multi-line kind shows and scrolls text that the program
// puts in; typing into it is not offered, as its one use is a description
// box.
#include <algorithm>
#include <cctype>

#include "control_procs.h"
#include "text_lines.h"
#include "win_calls.h"

namespace qrz {

namespace {

// The system's character set is single-byte; of it, the printable
// characters of ASCII enter an edit field, and no control characters.
bool isPrintable(unsigned char c) { return c >= 0x20 && c < 0x7F; }

// ES_LOWERCASE wins if both styles are set. The detour through unsigned char is needed because
// tolower and toupper are undefined for negative values.
char convertCase(HWND edit, char c) {
  const auto u = static_cast<unsigned char>(c);
  if ((edit->style & ES_LOWERCASE) != 0) return static_cast<char>(std::tolower(u));
  if ((edit->style & ES_UPPERCASE) != 0) return static_cast<char>(std::toupper(u));
  return c;
}

// selEnd is where the caret is and may lie before selStart, so code that needs the range in text
// order takes it from these two functions.
std::size_t selectionLow(const EditState& e) { return std::min(e.selStart, e.selEnd); }
std::size_t selectionHigh(const EditState& e) { return std::max(e.selStart, e.selEnd); }

// Drops the selection by setting both ends to the caret, and limits it to the text length, so
// callers may pass a position past the end.
void placeCaret(HWND edit, std::size_t caret) {
  EditState& e = edit->edit;
  e.selStart = e.selEnd = std::min(caret, edit->text.size());
}

// Keeps the caret inside the visible columns of a single-line field.
void scrollToCaret(HWND edit) {
  EditState& e = edit->edit;
  if (edit->isMultiLineEdit() || e.visibleColumns <= 0) return;
  const auto visible = static_cast<std::size_t>(e.visibleColumns);
  if (e.selEnd < e.firstColumn) e.firstColumn = e.selEnd;
  // The caret needs a column of its own: with 10 visible columns from column 0, a caret at 10
  // moves the first column to 1.
  if (e.selEnd >= e.firstColumn + visible) e.firstColumn = e.selEnd - visible + 1;
}

void eraseSelection(HWND edit) {
  EditState& e = edit->edit;
  const std::size_t low = selectionLow(e);
  edit->text.erase(low, selectionHigh(e) - low);
  // The caret is placed after the erasure, so that it is checked against the shortened text.
  placeCaret(edit, low);
}

void typeCharacter(HWND edit, char c) {
  EditState& e = edit->edit;
  const std::size_t selected = selectionHigh(e) - selectionLow(e);
  // Selected characters do not count, as the new one replaces them. With a limit of 5 and a text
  // of 5, typing over 2 selected gives 4 and is accepted; with no selection it would give 6 and is
  // refused, without EN_CHANGE.
  if (edit->text.size() - selected + 1 > e.limit) return;  // a full field takes nothing more
  eraseSelection(edit);
  edit->text.insert(e.selEnd, 1, convertCase(edit, c));
  placeCaret(edit, e.selEnd + 1);
  notifyParent(edit, EN_CHANGE);
}

// Removes the selection if there is one, else the character before the caret. At the start of the
// text nothing changes and the parent is not told.
void backspace(HWND edit) {
  EditState& e = edit->edit;
  if (e.selStart != e.selEnd) {
    eraseSelection(edit);
  } else if (e.selEnd > 0) {
    edit->text.erase(e.selEnd - 1, 1);
    placeCaret(edit, e.selEnd - 1);
  } else {
    return;
  }
  notifyParent(edit, EN_CHANGE);
}

void deleteForward(HWND edit) {
  EditState& e = edit->edit;
  if (e.selStart != e.selEnd) {
    eraseSelection(edit);
  } else if (e.selEnd < edit->text.size()) {
    // The caret needs no update, since the text after it closes up to it.
    edit->text.erase(e.selEnd, 1);
  } else {
    return;
  }
  notifyParent(edit, EN_CHANGE);
}

// The lines are counted by wrapping the text anew on each call, so the count follows any change of
// text or width.
std::size_t lineCount(HWND edit) {
  const int width = std::max(1, edit->edit.visibleColumns);
  return wrapText(edit->text, static_cast<std::size_t>(width)).size();
}

void scrollLines(HWND edit, long lines) {
  EditState& e = edit->edit;
  const long rows = std::max(1, e.visibleRows);
  const long last = std::max(0L, static_cast<long>(lineCount(edit)) - rows);
  const long next = std::clamp(static_cast<long>(e.firstLine) + lines, 0L, last);
  e.firstLine = static_cast<std::size_t>(next);
}

// Shift with Left, Right, Home or End moves the caret and keeps the other
// end of the selection where it is, so the selection grows or shrinks from
// the caret.
bool extendSelection(HWND edit, int vk) {
  EditState& e = edit->edit;
  switch (vk) {
    case VK_LEFT: e.selEnd = e.selEnd > 0 ? e.selEnd - 1 : 0; break;
    case VK_RIGHT: e.selEnd = std::min(e.selEnd + 1, edit->text.size()); break;
    case VK_HOME: e.selEnd = 0; break;
    case VK_END: e.selEnd = edit->text.size(); break;
    default: return false;
  }
  scrollToCaret(edit);
  return true;
}

bool shiftHeld() { return GetKeyState(VK_SHIFT) < 0; }

void keyDown(HWND edit, int vk) {
  EditState& e = edit->edit;
  if (edit->isMultiLineEdit()) {
    if (vk == VK_UP || vk == VK_DOWN) scrollLines(edit, vk == VK_UP ? -1 : 1);
    if (vk == VK_PRIOR || vk == VK_NEXT) scrollLines(edit, (vk == VK_PRIOR ? -1 : 1) * std::max(1, e.visibleRows));
    return;
  }
  if (shiftHeld() && extendSelection(edit, vk)) return;
  switch (vk) {
    case VK_LEFT:
      placeCaret(edit, e.selStart != e.selEnd ? selectionLow(e) : (e.selEnd > 0 ? e.selEnd - 1 : 0));
      break;
    case VK_RIGHT:
      placeCaret(edit, e.selStart != e.selEnd ? selectionHigh(e) : e.selEnd + 1);
      break;
    case VK_HOME:
      placeCaret(edit, 0);
      break;
    case VK_END:
      placeCaret(edit, edit->text.size());
      break;
    case VK_DELETE:
      deleteForward(edit);
      break;
    default:
      return;
  }
  scrollToCaret(edit);
}

void setSelection(HWND edit, WPARAM start, LPARAM end) {
  EditState& e = edit->edit;
  const std::size_t size = edit->text.size();
  if (static_cast<LPARAM>(start) == -1) {  // -1 takes the selection away and keeps the caret
    placeCaret(edit, e.selEnd);
    return;
  }
  e.selStart = std::min(static_cast<std::size_t>(start), size);
  // A negative end means the end of the text. The two ends are not sorted, so a range from 5 to 2
  // leaves the caret at 2.
  e.selEnd = end < 0 ? size : std::min(static_cast<std::size_t>(end), size);
  scrollToCaret(edit);
}

// Replaces the whole text, with null taken as empty, and resets scrolling and caret, which might
// lie beyond the new text. The typing limit is not applied and no EN_CHANGE is sent.
void setText(HWND edit, LPARAM lParam) {
  std::string text = lParam == 0 ? "" : reinterpret_cast<const char*>(lParam);
  for (char& c : text) c = convertCase(edit, c);
  edit->text = std::move(text);
  edit->edit.firstColumn = 0;
  edit->edit.firstLine = 0;
  placeCaret(edit, 0);
}

}  // namespace

LRESULT CALLBACK editWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE:
      return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETTEXT:
      setText(window, lParam);
      return 1;
    case EM_SETSEL:
      setSelection(window, wParam, lParam);
      return 0;
    case EM_GETSEL:
      return MAKELPARAM(static_cast<unsigned>(selectionLow(window->edit)),
                        static_cast<unsigned>(selectionHigh(window->edit)));
    case EM_LIMITTEXT:
      window->edit.limit = wParam == 0 ? 0x7FFFFFFE : wParam;  // 0: as much as the system allows
      return 0;
    case WM_CHAR: {
      const auto c = static_cast<unsigned char>(wParam);
      if (window->isMultiLineEdit()) return 0;
      if (c == VK_BACK) {
        backspace(window);
      } else if (isPrintable(c)) {
        typeCharacter(window, static_cast<char>(c));
      }
      scrollToCaret(window);
      return 0;
    }
    case WM_KEYDOWN:
      keyDown(window, static_cast<int>(wParam));
      return 0;
    case WM_LBUTTONDOWN:
      SetFocus(window);
      if (!window->isMultiLineEdit()) placeCaret(window, window->edit.firstColumn + static_cast<std::size_t>(mouseColumn(lParam)));
      return 0;
    case WM_VSCROLL:
      if (window->isMultiLineEdit()) scrollLines(window, LOWORD(wParam) == SB_LINEUP ? -1 : 1);
      return 0;
    case WM_MOUSEWHEEL:
      if (window->isMultiLineEdit()) scrollLines(window, static_cast<short>(HIWORD(wParam)) > 0 ? -1 : 1);
      return 0;
    case WM_SETFOCUS:
      notifyParent(window, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      notifyParent(window, EN_KILLFOCUS);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

}  // namespace qrz

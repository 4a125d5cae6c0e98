/*
 * Finds the next control for the keyboard by walking lists of a dialog's controls in template
 * order. Tab moves walk all controls and arrow moves walk one group, both through the same cyclic
 * search, which differs only in its list and its test. Nothing here changes the focus; callers do
 * that with the result.
 */
#include "dialog_navigation.h"

#include <algorithm>

namespace qrz {

namespace {

std::vector<HWND> controlsOf(HWND dialog) {
  std::vector<HWND> out;
  for (const auto& control : dialog->dialog->controls) out.push_back(control.get());
  return out;
}

std::size_t indexIn(const std::vector<HWND>& list, HWND control) {
  const auto found = std::find(list.begin(), list.end(), control);
  return found == list.end() ? list.size() : static_cast<std::size_t>(found - list.begin());
}

// Walks `list` cyclically from `from` and returns the first that `accept`
// takes; `from` when none does.
template <typename Accept>
HWND cycle(const std::vector<HWND>& list, HWND from, bool backwards, Accept accept) {
  const std::size_t n = list.size();
  if (n == 0) return from;
  std::size_t start = indexIn(list, from);
  // The first step then lands on index 0 going forwards, or on n - 1 going backwards.
  if (start == n) start = backwards ? 0 : n - 1;  // not in the list: begin at an end
  for (std::size_t step = 1; step <= n; ++step) {
    // Adding n keeps the unsigned difference from wrapping: with n = 4 and start = 1, going
    // backwards visits 0, 3, 2 and finally 1, the start itself.
    const std::size_t i = backwards ? (start + n - step % n) % n : (start + step) % n;
    if (accept(list[i])) return list[i];
  }
  return from;
}

}  // namespace

bool canTakeFocus(HWND control) {
  if (control == nullptr || !control->visible || !control->enabled) return false;
  if (control->kind == WindowClass::Static || control->isGroupBox()) return false;
  return true;
}

HWND nextTabItem(HWND dialog, HWND from, bool backwards) {
  return cycle(controlsOf(dialog), from, backwards,
               [](HWND c) { return (c->style & WS_TABSTOP) != 0 && canTakeFocus(c); });
}

HWND firstFocusItem(HWND dialog) {
  // A null start comes back as null when there is no tab stop, which leads to the wider search
  // below.
  if (HWND first = nextTabItem(dialog, nullptr, false)) return first;
  for (const auto& control : dialog->dialog->controls) {
    if (canTakeFocus(control.get())) return control.get();
  }
  return nullptr;
}

std::vector<HWND> groupMembers(HWND control) {
  const std::vector<HWND> all = controlsOf(control->parent);
  std::size_t first = indexIn(all, control);
  if (first == all.size()) return {};
  while (first > 0 && (all[first]->style & WS_GROUP) == 0) --first;
  // Starting one past `first` keeps the WS_GROUP of the group's own first member from ending it.
  // With WS_GROUP at 2 and 5, control 4 gives members 2, 3 and 4.
  std::size_t end = first + 1;
  while (end < all.size() && (all[end]->style & WS_GROUP) == 0) ++end;
  return std::vector<HWND>(all.begin() + static_cast<std::ptrdiff_t>(first),
                           all.begin() + static_cast<std::ptrdiff_t>(end));
}

HWND nextGroupItem(HWND from, bool backwards) {
  return cycle(groupMembers(from), from, backwards, canTakeFocus);
}

HWND checkedInGroup(HWND radio) {
  for (HWND member : groupMembers(radio)) {
    if (member->isRadioButton() && member->check == static_cast<int>(BST_CHECKED) && canTakeFocus(member)) {
      return member;
    }
  }
  // This is also the answer when the checked button is hidden or disabled.
  return radio;
}

}  // namespace qrz

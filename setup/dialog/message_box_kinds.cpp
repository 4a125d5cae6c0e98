#include "message_box_kinds.h"

#include <algorithm>

namespace qrz {

namespace {

std::vector<int> sorted(std::vector<int> ids) {
  std::sort(ids.begin(), ids.end());
  return ids;
}

}  // namespace

std::vector<int> messageBoxButtons(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
  }
}

int messageBoxDefaultButton(UINT type) {
  const std::vector<int> buttons = messageBoxButtons(type);
  const std::size_t index = (type & MB_DEFMASK) >> 8;
  return index < buttons.size() ? buttons[index] : buttons.front();
}

UINT messageBoxType(const std::vector<int>& buttons, int defaultButton, UINT icon) {
  constexpr UINT kKinds[] = {MB_OK, MB_OKCANCEL, MB_ABORTRETRYIGNORE, MB_YESNOCANCEL, MB_YESNO, MB_RETRYCANCEL};
  UINT kind = MB_OK;
  for (UINT each : kKinds) {
    if (sorted(messageBoxButtons(each)) == sorted(buttons)) kind = each;
  }
  const std::vector<int> order = messageBoxButtons(kind);
  UINT position = 0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (order[i] == defaultButton) position = static_cast<UINT>(i);
  }
  return kind | icon | (position << 8);
}

}  // namespace qrz

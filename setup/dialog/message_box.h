// A message box as a dialog of its own: the caption, an icon mark, the
// text broken at its CR LF pairs and wrapped, and the buttons of its kind
// with the default the flags name.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "dialog_template.h"
#include "message_box_kinds.h"
#include "win_types.h"

namespace qrz {

// Longest line of a message box text before it wraps, in characters.
inline constexpr std::size_t kMessageBoxLineWidth = 56;

// The mark shown for the icon: "i", "?", "!" or "X"; empty for none.
std::string messageBoxIconMark(UINT type);

DialogTemplate messageBoxTemplate(const std::string& text, const std::string& caption, UINT type);

// The id of the default button of an open message box.
int defaultButtonOf(HWND box);

// The procedure of every message box: ends with the id of the button
// pressed; Esc gives Cancel where there is one, OK in a box with OK alone.
INT_PTR CALLBACK messageBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace qrz

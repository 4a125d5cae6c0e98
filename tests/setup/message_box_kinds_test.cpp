// The kinds of message box: buttons, default, and the flags read back from
// a box's buttons, default and icon (as the Windows build reads a box).
#include <gtest/gtest.h>

#include <vector>

#include "dialog/message_box_kinds.h"

namespace qrz {
namespace {

TEST(MessageBoxKindsTest, FlagsComeBackFromTheButtonsDefaultAndIcon) {
  const UINT kinds[] = {MB_OK, MB_OKCANCEL, MB_ABORTRETRYIGNORE, MB_YESNOCANCEL, MB_YESNO, MB_RETRYCANCEL};
  const UINT icons[] = {0, MB_ICONHAND, MB_ICONQUESTION, MB_ICONEXCLAMATION, MB_ICONINFORMATION};
  for (UINT kind : kinds) {
    const std::vector<int> buttons = messageBoxButtons(kind);
    for (UINT icon : icons) {
      for (std::size_t position = 0; position < buttons.size(); ++position) {
        const UINT flags = kind | icon | static_cast<UINT>(position << 8);
        EXPECT_EQ(messageBoxDefaultButton(flags), buttons[position]) << flags;
        EXPECT_EQ(messageBoxType(buttons, buttons[position], icon), flags) << flags;
        // A box shows its buttons in its own order; the set is what counts.
        const std::vector<int> reversed(buttons.rbegin(), buttons.rend());
        EXPECT_EQ(messageBoxType(reversed, buttons[position], icon), flags) << flags;
      }
    }
  }
}

TEST(MessageBoxKindsTest, ButtonsOfNoKindOrNoDefaultCountAsTheFirst) {
  EXPECT_EQ(messageBoxType({IDYES, IDOK}, IDYES, 0), MB_OK);
  EXPECT_EQ(messageBoxType({IDYES, IDNO}, 0, MB_ICONQUESTION), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1);
  EXPECT_EQ(messageBoxDefaultButton(MB_YESNO | MB_DEFBUTTON3), IDYES) << "a default beyond the buttons is the first";
}

}  // namespace
}  // namespace qrz

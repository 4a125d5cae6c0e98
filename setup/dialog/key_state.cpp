#include "key_state.h"

#include "win_calls.h"

namespace qrz {

namespace {

struct Modifiers {
  bool shift = false;
  bool alt = false;
};

Modifiers& held() {
  static Modifiers state;
  return state;
}

constexpr SHORT kDown = static_cast<SHORT>(0x8000);

}  // namespace

HeldModifiers::HeldModifiers(bool shift, bool alt) : previousShift_(held().shift), previousAlt_(held().alt) {
  held() = {shift, alt};
}

HeldModifiers::~HeldModifiers() { held() = {previousShift_, previousAlt_}; }

SHORT GetKeyState(int virtualKey) {
  if (virtualKey == VK_SHIFT) return held().shift ? kDown : 0;
  if (virtualKey == VK_MENU) return held().alt ? kDown : 0;
  return 0;
}

}  // namespace qrz

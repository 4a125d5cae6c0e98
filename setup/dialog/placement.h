// Where centring puts a window: across the middle, a third of the free
// height from the top, in whatever units the host measures.
#pragma once

namespace qrz {

struct Position {
  int x = 0;
  int y = 0;
};

// Signed divisions that truncate toward zero, so a window larger than the
// screen gets a negative position.
inline Position centeredPosition(int width, int height, int screenWidth, int screenHeight) {
  return {(screenWidth - width) / 2, (screenHeight - height) / 3};
}

}  // namespace qrz

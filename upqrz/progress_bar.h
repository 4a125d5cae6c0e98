// The 34-cell bar of the progress display.
#pragma once

#include <cstdint>

namespace qrz {

inline constexpr int kProgressBarCells = 34;

struct ProgressBar {
  int column = 0;
  int row = 0;
  std::uint8_t fillCharacter = 0xDB;  // full block
  int fillAttribute = 0x07;
  std::uint8_t emptyCharacter = 0xB1;  // medium shade
  int emptyAttribute = 0x07;
  int lastDrawn = -1;
};

// -1 for a character or attribute selects its default. Draws the bar at 0.
void setUpProgressBar(ProgressBar& bar, int column, int row, int fillCharacter, int fillAttribute,
                      int emptyCharacter, int emptyAttribute);

// Draws the bar for `percent` unless that is what it shows already.
void drawProgressBar(ProgressBar& bar, int percent);

}  // namespace qrz

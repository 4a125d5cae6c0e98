/*
 * Maps each Role to the curses attributes it is drawn with. chooseLook must run after curses has
 * started: it decides between colour and plain looks and registers the colour pairs, and look then
 * answers from the two flags it leaves behind. Until colours are accepted, every role gets its
 * plain look.
 */
#include "host/terminal_look.h"

#include <cstdlib>

namespace qrz {

namespace {

bool colours = false;
bool greyAvailable = false;  // a sixteen-colour terminal has a dark grey

struct Pair {
  Role role;
  short foreground;
  short background;
  attr_t extra;
};

constexpr short kDarkGrey = 8;  // bright black

const Pair kPairs[] = {
    {Role::Desk, COLOR_WHITE, COLOR_BLUE, A_NORMAL},   {Role::Face, COLOR_BLACK, COLOR_WHITE, A_NORMAL},
    {Role::Title, COLOR_WHITE, COLOR_BLUE, A_BOLD},    {Role::DefaultButton, COLOR_BLUE, COLOR_WHITE, A_BOLD},
    {Role::Focus, COLOR_WHITE, COLOR_RED, A_BOLD},     {Role::Field, COLOR_BLACK, COLOR_CYAN, A_NORMAL},
    {Role::Disabled, COLOR_BLACK, COLOR_WHITE, A_DIM}, {Role::Help, COLOR_BLACK, COLOR_CYAN, A_NORMAL},
    {Role::HelpTitle, COLOR_BLUE, COLOR_CYAN, A_BOLD}, {Role::KeyLine, COLOR_BLACK, COLOR_CYAN, A_NORMAL},
    {Role::KeyName, COLOR_RED, COLOR_CYAN, A_NORMAL},  {Role::Busy, COLOR_WHITE, COLOR_RED, A_BOLD},
};

// Curses keeps pair 0 for the default colours, so roles start at 1: Desk is 1, Busy 12. The order
// of kPairs therefore does not matter.
short pairNumber(Role role) { return static_cast<short>(static_cast<int>(role) + 1); }

// Without colours: the terminal's own colours, with the focus and the
// busy mark in reverse video.
attr_t plainLook(Role role) {
  switch (role) {
    case Role::Title:
    case Role::HelpTitle:
    case Role::DefaultButton:
    case Role::KeyName: return A_BOLD;
    case Role::Focus: return A_REVERSE;
    case Role::Disabled: return A_DIM;
    case Role::Busy: return A_REVERSE | A_BOLD;
    default: return A_NORMAL;
  }
}

bool noColorSet() {
  const char* value = std::getenv("NO_COLOR");
  return value != nullptr && value[0] != '\0';
}

}  // namespace

void chooseLook() {
  colours = false;
  // The order counts: COLORS and COLOR_PAIRS are set by start_color. Busy, the last role, has the
  // highest pair number, so at least 13 pairs are needed; a role added after it must take its
  // place here.
  if (noColorSet() || !has_colors() || start_color() != OK || COLORS < 8 || COLOR_PAIRS <= pairNumber(Role::Busy)) {
    return;
  }
  colours = true;
  greyAvailable = COLORS >= 16;
  for (const Pair& pair : kPairs) {
    const bool grey = pair.role == Role::Disabled && greyAvailable;
    init_pair(pairNumber(pair.role), grey ? kDarkGrey : pair.foreground, pair.background);
  }
}

bool hasColourLook() { return colours; }

attr_t look(Role role) {
  if (!colours) return plainLook(role);
  for (const Pair& pair : kPairs) {
    if (pair.role != role) continue;
    // Dark grey already marks the control as disabled; A_DIM is kept for terminals where the text
    // stays black.
    const attr_t extra = role == Role::Disabled && greyAvailable ? A_NORMAL : pair.extra;
    return static_cast<attr_t>(COLOR_PAIR(pairNumber(role))) | extra;
  }
  return A_NORMAL;
}

}  // namespace qrz

// Keys as terminals send them. The escape sequences of the keys that act
// in a dialog are known here whatever TERM says, since terminals and
// their terminfo entries often disagree (Home sent as "ESC [ 1 ~" under
// an xterm entry, Shift+Tab as "ESC [ Z" under vt100); so are the names
// curses gives the keys with modifiers it reports as extended keys
// ("kDN3" for Alt+Down), and Alt sent as the eighth bit.
#pragma once

#include <optional>
#include <string_view>

#include "dialog/dialog_manager.h"

namespace qrz {

struct DecodedSequence {
  enum class Meaning { Key, PasteStart, PasteEnd, Unknown };
  Meaning meaning = Meaning::Unknown;
  KeyEvent key;
};

// Whether `body`, what followed ESC so far, is a whole sequence: "[" or
// "O", then parameters, then a final byte.
bool sequenceComplete(std::string_view body);

// What a whole sequence means: "[1;3B" is Alt+Down, "OH" Home, "[Z"
// Shift+Tab, "[200~" the start of a bracketed paste.
DecodedSequence decodeEscapeSequence(std::string_view body);

// The key of a curses extended key name: "kDN3" is Alt+Down, "kPRV2"
// Shift+PgUp; nothing for a name that is not one of these.
std::optional<KeyEvent> decodeKeyName(std::string_view name);

// Alt with the character a byte with the eighth bit set stands for
// (0xE8 is Alt+H); nothing for bytes that stand for no key here.
std::optional<KeyEvent> metaKey(unsigned char byte);

// The key a plain character stands for: Tab, Enter, Space, Backspace, or a
// character that types itself; nothing for other control characters.
std::optional<KeyEvent> characterKey(int code);

}  // namespace qrz

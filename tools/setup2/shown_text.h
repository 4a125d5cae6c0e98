// Texts from the kit or from setup's files, made safe for the person's
// terminal: a control byte in a product name or a path could otherwise move
// the cursor, clear the screen or change the terminal's settings.
#pragma once

#include <string>
#include <string_view>

namespace qrz::setup2 {

// `text` with every byte below 0x20 and 0x7F written as "\xHH" (upper-case
// hexadecimal), as setup's installation log writes them; every other byte,
// a backslash too, stays as it is.
std::string shownText(std::string_view text);

}  // namespace qrz::setup2

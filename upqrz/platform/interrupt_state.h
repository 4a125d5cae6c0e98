// What the interrupt clean-up finds prepared: the unfinished file and the
// display text (interrupt_exit.h). Each piece is read whole or not at all,
// on whatever thread the clean-up runs.
#pragma once

#include <string_view>

#include "interrupt_exit.h"

namespace qrz::interrupt::state {

// The file held, if any: false when none is.
bool heldFile(int& folder, const char*& name);
std::string_view displayText();
DisplayStream displayStream();
DisplayRestorer displayRestorer();

}  // namespace qrz::interrupt::state

// The setup on main has stand-in dialogs that only press OK, and its
// configuration writer writes nothing yet, so a whole installation cannot
// run through it. The tests that need the real wizard are skipped while
// this is true; set it to false (or remove it and its uses) once the
// dialogs and the writer are merged.
#pragma once

namespace qrz::kittest {

inline constexpr bool kSetupHasStandInDialogs = true;

}  // namespace qrz::kittest

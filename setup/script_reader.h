// The installation script install.ins in the source directory: what setup
// reads of it at start (product name and title, the default home
// directory, the registry key path, the font catalogue, the default user
// directory name, the user-only marker, the number of disks), and the
// readers other steps use later (single values, [DIRECTORIES] names and the
// component lists).
//
// A value that names a path or a directory is never cut: one that does not
// fit its field refuses the script, like a missing one. Display texts (the
// product name, the version in the title, a font set's title and its
// description) are cut to their fields.
#pragma once

#include <cstddef>

#include "dialog/win_types.h"
#include "session/fixed_text.h"
#include "session/setup_session.h"

namespace qrz {

// Longest single value the readers take (PROTO, RegPath, LABEL, ...).
inline constexpr std::size_t kScriptValueMax = 64;
using ScriptValue = FixedText<kScriptValueMax + 1>;

// Most font sets besides misc, and most components of [server] or [USER].
inline constexpr std::size_t kMaxComponents = 15;
// Room for the key names of [FONTS] and of a component section, with the
// NUL after each name and the one that ends the list.
inline constexpr std::size_t kFontKeyListBytes = 150;
inline constexpr std::size_t kComponentKeyListBytes = 256;

// Reads the whole script at start; 1 when it is valid, else 0 after the
// box "Bad .ins file" (and a line on standard error naming the section and
// key).
int readInstallationScript(HWND owner);

// The value of `key` in `section` of install.ins (empty when missing). The
// result is the length of the whole value; `destination` receives it only
// when that is at most 64 characters, else it is left empty, so a caller
// that compares the result with its own field's limit never takes a cut
// value.
std::size_t readScriptValue(const char* section, const char* key, ScriptValue& destination);

// The same for a key of [DIRECTORIES].
std::size_t readDirectoryName(const char* key, ScriptValue& destination);

// The same rules for any profile file (the installed install.ini).
std::size_t readProfileValue(const char* file, const char* section, const char* key, ScriptValue& destination);

// The font catalogue of [FONTS]; 1, or 0 when a font set is incomplete or
// the catalogue does not fit (the caller refuses the script).
int readFontCatalogue(HWND owner);

// Lines L1 to Ln (n = NLINES) of `section` in `file`, each followed by
// CR LF, as a heap text of at most 1023 characters.
HeapText readFontDescription(HWND owner, const char* section, const char* file);

// Totals and letters of the [server] and [USER] components, afresh; 1, or
// 0 when a component's value is empty or a section holds more components
// or key names than fit.
int readComponents();

}  // namespace qrz

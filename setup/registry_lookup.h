// What an earlier installation left in the registry (HOMEDIR, USERDIR and
// USERFONTS below the script's RegPath), and whether the person running
// setup is an administrator.
#pragma once

#include <cstddef>

#include "dialog/win_types.h"
#include "session/fixed_text.h"

namespace qrz {

// Longest registry text that is used, without its NUL.
inline constexpr std::size_t kRegistryTextMax = 79;

// Reads the REG_SZ value `valueName` below registryPath, in the current
// user's branch, or in the default user's (HKEY_USERS\.DEFAULT) when
// sharedForAllUsers is 1. 1 when it was found and copied into `destination`;
// else 0 and the destination is unchanged. A value of another type, one of
// more than 79 characters, and one that does not fit `capacity` (with its
// NUL) count as not found, so a path is never cut. A key that cannot be
// closed is reported with a message owned by `owner`.
int readRegistryValue(HWND owner, const char* valueName, char* destination, std::size_t capacity);

template <std::size_t N>
int readRegistryValue(HWND owner, const char* valueName, FixedText<N>& destination) {
  char text[N];
  if (readRegistryValue(owner, valueName, text, N) == 0) return 0;
  destination.assign(text);
  return 1;
}

// 1 when the caller belongs to the Administrators group, else 0.
int isUserAdministrator();

// The host's answer to the administrator question, replaceable so that
// tests can run as either kind of user; nullptr restores the host's.
using AdministratorTest = bool (*)();
void setAdministratorTest(AdministratorTest test);

}  // namespace qrz

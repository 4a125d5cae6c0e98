// A GUI program's streams: the parent's console, through AttachConsole.
#include <windows.h>

#include <cstdio>

#include "platform/standard_streams.h"

namespace qrz::platform {

namespace {

bool usable(DWORD which) {
  const HANDLE handle = ::GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

}  // namespace

void attachStandardStreams() noexcept {
  // Both streams are tested before attaching, because AttachConsole can itself set standard
  // handles and a later test would no longer show which were missing.
  const bool output = usable(STD_OUTPUT_HANDLE);
  const bool error = usable(STD_ERROR_HANDLE);
  if (output && error) return;
  if (::AttachConsole(ATTACH_PARENT_PROCESS) == 0) return;
  // Without a buffer, each piece of output reaches the console at once.
  if (!output && std::freopen("CONOUT$", "w", stdout) != nullptr) std::setvbuf(stdout, nullptr, _IONBF, 0);
  if (!error && std::freopen("CONOUT$", "w", stderr) != nullptr) std::setvbuf(stderr, nullptr, _IONBF, 0);
}

}  // namespace qrz::platform

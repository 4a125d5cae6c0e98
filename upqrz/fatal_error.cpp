#include "fatal_error.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace qrz {
namespace {
ExitHook exitHook = nullptr;
}

void setFatalErrorHook(ExitHook hook) { exitHook = hook; }

void fatalError(const char* format, ...) {
  if (exitHook) exitHook();
  std::fputs("\n***** ", stdout);
  va_list args;
  va_start(args, format);
  std::vfprintf(stdout, format, args);
  va_end(args);
  std::fputs("\n\n", stdout);
  std::fflush(stdout);
  std::exit(1);
}

}  // namespace qrz

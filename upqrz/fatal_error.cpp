/*
 * Cleans up the held file and the display before printing, so the message lands on the restored
 * screen.
 */
#include "fatal_error.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "platform/interrupt_exit.h"
#include "platform/text_screen.h"

namespace qrz {

void fatalError(const char* format, ...) {
  interrupt::removeHeldFile();
  screen::currentScreen().restore();
  char message[1024];
  va_list args;
  va_start(args, format);
  // Text beyond 1023 characters is cut off; the terminator always fits.
  std::vsnprintf(message, sizeof message, format, args);
  va_end(args);
  screen::consolePrintf("\n***** %s\n\n", message);
  std::fflush(stdout);
  std::exit(1);
}

}  // namespace qrz

// Prints what GetModuleFileNameA gives this program, as "LENGTH NAME", so a
// test can copy the program to folders of awkward names and run it there.
#include <cstdint>
#include <cstdio>

#include "platform/drive_paths.h"

int main() {
  char buffer[4096] = "untouched";
  const std::uint32_t length = qrz::platform::GetModuleFileNameA(buffer, sizeof buffer);
  std::printf("%u %s\n", static_cast<unsigned>(length), buffer);
  return 0;
}

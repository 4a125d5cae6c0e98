/*
 * Runs the unpacker and flushes standard output before handing back its code.
 */
#include <cstdio>

#include "driver.h"

int main(int argc, char** argv) {
  int code = qrz::runUnpacker(argc, argv);
  std::fflush(stdout);
  return code;
}

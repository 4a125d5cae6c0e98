/*
 * Makes the input of the qrzkit tests and runs the program on it. The constructor lays out a
 * complete source that builds without complaint, beside a folder of programs, and a test then
 * changes it through writeScript and addFile before it calls runQrzkit. Contents and dates are
 * fixed, so that tests can expect exact sizes, disks and bytes.
 */
#include "support/kit_source_folder.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/run_program.h"

namespace qrz::kit::testing {

namespace fs = std::filesystem;

std::time_t aDate() {
  std::tm local{};
  local.tm_year = 2001 - 1900;
  // std::tm counts months from 0, so 1 is February.
  local.tm_mon = 1;
  local.tm_mday = 3;
  local.tm_hour = 4;
  local.tm_min = 5;
  local.tm_sec = 6;
  // Leaves it to mktime to find out whether summer time applies on that day.
  local.tm_isdst = -1;
  return std::mktime(&local);
}

// Tests look up pieces of this text, such as "data=40B" or "program = A " with its blanks, so a
// change here has to be made there too. NDISKS=7 is not the real count; a build puts its own
// number in.
std::string KitSourceFolder::standardScript() {
  return "; A kit for the tests of qrzkit.\r\n"
         "[setup]\r\n"
         "NAME=Tester\r\n"
         "PROTO=c:\\tester\r\n"
         "NDISKS=7\r\n"
         "LABEL=V\r\n"
         "\r\n"
         "[version]\r\n"
         "setup=1.0\r\n"
         "V=1.0\r\n"
         "BASE=0.9\r\n"
         "\r\n"
         "[RegDB]\r\n"
         "RegPath=Software\\Tester\r\n"
         "\r\n"
         "[DIRECTORIES]\r\n"
         "g1=user\r\n"
         "g2=bin\r\n"
         "g3=fonts\r\n"
         "\r\n"
         "[server]\r\n"
         "; the program itself\r\n"
         "program = A \r\n"
         "data=40B\r\n"
         "\r\n"
         "[USER]\r\n"
         "prefs=U\r\n"
         "\r\n"
         "[FONTS]\r\n"
         "misc=M\r\n"
         "\r\n"
         "[misc]\r\n"
         "NLINES=1\r\n"
         "L1=Miscellaneous fonts\r\n";
}

KitSourceFolder::KitSourceFolder() {
  // The folders come first, since writing the script and the help file needs source() to exist.
  fs::create_directories(source());
  fs::create_directories(programs());
  writeScript(standardScript());
  test::writeWholeFile(source() + "/setup.hlp", "[contents]\nHelp\n");
  addFile("program", "PROG.EXE", incompressible(3000, 1));
  addFile("program", "README.TXT", std::string(900, 'r'));
  addFile("data", "DATA1.BIN", incompressible(6000, 2));
  addFile("data", "DATA2.BIN", incompressible(6000, 3));
  addFile("prefs", "USER.PRF", "colour=blue\r\n");
  addFile("misc", "M.FNT", std::string(2000, 'm'));
  for (const char* program : {"setup.exe", "setup2.exe", "upqrz.exe"}) {
    test::writeWholeFile(programs() + "/" + program, std::string("stand-in for ") + program + "\n");
  }
}

void KitSourceFolder::writeScript(const std::string& script) const {
  test::writeWholeFile(source() + "/install.ins", script);
}

void KitSourceFolder::addFile(const std::string& part, const std::string& name, const std::string& bytes,
                              std::time_t when) const {
  fs::create_directories(source() + "/" + part);
  const std::string path = source() + "/" + part + "/" + name;
  // Write first, then date: writing sets the modification time to the present. The two times are
  // last access and last modification, in that order.
  test::writeWholeFile(path, bytes);
  const struct timespec times[2] = {{when, 0}, {when, 0}};
  ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// A linear congruential generator whose unsigned arithmetic wraps at 32 bits. It hands out the top
// byte of its state, because the low bits of such a generator repeat after short periods.
std::string incompressible(std::size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  std::uint32_t state = seed * 2654435761u + 1;
  for (char& byte : bytes) {
    state = state * 1664525u + 1013904223u;
    byte = static_cast<char>(state >> 24);
  }
  return bytes;
}

QrzkitRun runQrzkit(const std::vector<std::string>& arguments) {
  test::ProgramOptions options;
  // Error output joins standard output in one text, so tests find refusals and usage there, and an
  // empty text means silence on both.
  options.joinErrors = true;
  const test::ProgramResult result = test::runProgram(QRZKIT_BINARY, arguments, options);
  return {result.exitCode, result.output};
}

}  // namespace qrz::kit::testing

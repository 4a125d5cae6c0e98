// The stand-in second stage of the setup tests: writes the arguments it
// was started with and its working folder to the file named by
// QRZ_TEST_SECOND_STAGE_RECORD, whole (under a temporary name, then
// renamed), so a test that sees the file sees all of it. With
// QRZ_TEST_SECOND_STAGE_SAYS it first prints that line on the terminal, as
// the real one begins with upqrz's banner, and goes on a moment later, as
// one that works does. It lets go of the installation lock setup handed
// it before it writes the file, so that a test which sees the file may
// start the next setup on the same home directory at once: a busy machine
// may otherwise still be ending the stand-in when that setup takes the lock.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  const char* record = std::getenv("QRZ_TEST_SECOND_STAGE_RECORD");
  if (record == nullptr) return 1;
  if (const char* says = std::getenv("QRZ_TEST_SECOND_STAGE_SAYS")) {
    std::printf("%s\n", says);
    std::fflush(stdout);
    ::usleep(300 * 1000);
  }
  if (const char* lock = std::getenv("QRZ_INSTALLATION_LOCK")) ::close(std::atoi(lock));
  char here[4096] = {};
  if (::getcwd(here, sizeof here) == nullptr) here[0] = '\0';
  const std::string temporary = std::string(record) + ".part";
  std::FILE* out = std::fopen(temporary.c_str(), "w");
  if (out == nullptr) return 1;
  std::fprintf(out, "cwd %s\n", here);
  for (int i = 0; i < argc; ++i) std::fprintf(out, "arg %s\n", argv[i]);
  if (std::fclose(out) != 0) return 1;
  return std::rename(temporary.c_str(), record) == 0 ? 0 : 1;
}

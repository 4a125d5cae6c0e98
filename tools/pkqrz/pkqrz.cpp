// pkqrz, the companion packer: makes .qrz archives and tests them.
//
//   pkqrz [-9] ARCHIVE [-attr #] FILE... [-attr #] FILE...
//   pkqrz -t ARCHIVE
//
// Each -attr applies to the files after it (default 0). A refusal prints its
// reason on standard error and exits with 1, leaving no archive behind; an
// interrupt removes the unfinished archive and ends pkqrz by its signal.
// While a large input is packed, a line on standard error (when it is a
// terminal) shows how far it has been read.
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <strings.h>

#include "archive_tester.h"
#include "archive_writer.h"
#include "attribute_value.h"
#include "host_terminal.h"
#include "interrupt_exit.h"
#include "pack_progress.h"

namespace {

// On standard output when asked for (--help), on standard error after a
// command line it cannot take.
void printUsage(std::FILE* to = stderr) {
  std::fprintf(to,
               "usage:  pkqrz [-9] archive [-attr #] file... [-attr #] file...\n"
               "        pkqrz -t archive\n"
               "\n"
               "-9          pack tighter (up to about 1 %%), three to four times slower.\n"
               "-attr #     attribute tag (0..255, 0x.. hexadecimal, 0.. octal) for the\n"
               "            files after it. (default = 0)\n"
               "-t          test every member of the archive.\n"
               "--help      show this text.\n");
}

}  // namespace

int main(int argc, char** argv) {
  qrz::interrupt::installHandlers();  // so that no temporary archive outlives an interrupt
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    printUsage(stdout);
    return 0;
  }
  if (argc == 3 && std::strcmp(argv[1], "-t") == 0) return qrz::pk::testArchiveFile(argv[2]);
  qrz::pk::EncoderOptions options;
  int first = 1;
  if (argc > 1 && std::strcmp(argv[1], "-9") == 0) {
    options.tight = true;
    first = 2;
  }
  if (argc < first + 2 || argv[first][0] == '-') {
    printUsage();
    return 1;
  }
  const std::string archive = argv[first];
  std::vector<qrz::pk::MemberInput> members;
  std::uint8_t attribute = 0;
  for (int i = first + 1; i < argc; ++i) {
    if (::strcasecmp(argv[i], "-attr") == 0) {
      if (i + 1 >= argc) {
        printUsage();
        return 1;
      }
      std::optional<int> value = qrz::parseAttributeValue(argv[++i]);
      if (!value) {
        std::fprintf(stderr, "pkqrz: invalid value after -attr: '%s' (0..255)\n", argv[i]);
        return 1;
      }
      attribute = static_cast<std::uint8_t>(*value);
      continue;
    }
    if (argv[i][0] == '-' && argv[i][1] != '\0') {
      std::fprintf(stderr, "pkqrz: unknown option '%s'\n", argv[i]);
      return 1;
    }
    members.push_back({argv[i], attribute});
  }
  if (members.empty()) {
    printUsage();
    return 1;
  }
  qrz::pk::PackProgress progress(stderr, qrz::pk::host::standardErrorIsTerminal());
  const std::string fault = qrz::pk::packArchive(archive, members, options, &progress);
  progress.clear();
  if (!fault.empty()) {
    std::fprintf(stderr, "pkqrz: %s; no archive written\n", fault.c_str());
    return 1;
  }
  return 0;
}

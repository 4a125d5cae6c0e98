// Writes examples/sample.qrz from the files in examples/files, with byte
// codes only, so the sample can be made again without the packer.
//   make_sample_archive OUTPUT FILE...
#include <sys/stat.h>

#include <ctime>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "support/archive_builder.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: make_sample_archive OUTPUT FILE...\n";
    return 1;
  }
  qrz::test::ArchiveBuilder builder;
  std::uint8_t attribute = 1;
  for (int i = 2; i < argc; ++i) {
    std::string path = argv[i];
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), {});
    std::string name = path.substr(path.find_last_of('/') + 1);
    // A fixed date keeps the sample the same on every machine.
    const std::uint16_t date = qrz::test::dosDate(1996, 10, 1);
    const std::uint16_t time = qrz::test::dosTime(12, 0, 0);
    const auto size = static_cast<std::uint32_t>(data.size());
    if (data.empty()) {
      builder.add(name, 0, attribute, date, time);
    } else {
      builder.addWithStream(name, size, qrz::test::literalCodeStream(data), attribute, date, time);
    }
    ++attribute;
  }
  builder.writeTo(argv[1]);
  return 0;
}

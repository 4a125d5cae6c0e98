// A started program that writes its working folder and then its arguments,
// one per line, into the file named by RECORD_TO; the file appears whole,
// under its name only once it is written.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  const char* record = std::getenv("RECORD_TO");
  if (record == nullptr) return 2;
  const std::string part = std::string(record) + ".part";
  {
    std::ofstream out(part, std::ios::binary);
    std::error_code error;
    out << std::filesystem::current_path(error).string() << "\n";
    for (int i = 1; i < argc; ++i) out << argv[i] << "\n";
    if (!out) return 1;
  }
  std::error_code error;
  std::filesystem::rename(part, record, error);
  return error ? 1 : 0;
}

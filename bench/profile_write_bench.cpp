// Profile writes into a section of many keys: a new key added after the
// last one and deleted again, per iteration, for sections of 10,000 to
// 80,000 keys. The time of a write must grow with the file's size, not with
// its square; the fitted complexity is reported as well.
//   profile_write_bench [benchmark options]
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/profile_functions.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kFile = "C:\\install.ini";

// A drive C: in a fresh folder, removed at the end.
class ScratchDrive {
 public:
  ScratchDrive() {
    std::string pattern = (fs::temp_directory_path() / "qrz-profile-bench-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data()) != nullptr ? pattern : "";
    ::setenv("QRZ_DRIVES", ("C=" + folder_).c_str(), 1);
  }
  ~ScratchDrive() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  ScratchDrive(const ScratchDrive&) = delete;
  ScratchDrive& operator=(const ScratchDrive&) = delete;

  void writeSection(long keys) const {
    std::ofstream out(folder_ + "/install.ini", std::ios::binary | std::ios::trunc);
    out << "[INSTALL]\r\n";
    for (long i = 0; i < keys; ++i) out << "key" << i << "=C:\\QRZ\\VALUE\\" << i << "\r\n";
    out << "[DIRECTORIES]\r\ng2=C:\\QRZ\\BIN\\\r\n";
  }

 private:
  std::string folder_;
};

void AddAndDeleteAKey(benchmark::State& state) {
  const ScratchDrive drive;
  drive.writeSection(state.range(0));
  for (auto _ : state) {
    if (!qrz::platform::WritePrivateProfileStringA("INSTALL", "NEWKEY", "AB", kFile) ||
        !qrz::platform::WritePrivateProfileStringA("INSTALL", "NEWKEY", nullptr, kFile)) {
      state.SkipWithError("the write failed");
      break;
    }
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(AddAndDeleteAKey)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Arg(80000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();

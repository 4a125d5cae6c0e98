// The scratch space's Windows side: temporary folders below the system's
// temporary folder, settings through the run-time library (which passes
// them on to the system's environment, that started programs inherit).
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "support/scratch.h"
#include "support/scratch_system.h"

namespace qrz::platform::testing {

std::string makeTemporaryFolder(const std::string& base) {
  const std::filesystem::path parent = base == "/tmp" ? std::filesystem::temp_directory_path() : std::filesystem::path(base);
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path folder =
        parent / ("qrz-platform-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(::GetTickCount()) +
                  "-" + std::to_string(attempt));
    std::error_code error;
    if (std::filesystem::create_directory(folder, error)) return folder.string();
  }
  throw std::runtime_error("cannot make a temporary folder below " + parent.string());
}

ScratchDrive::ScratchDrive() : prefix_(folder_.path() + "\\") {}

void setEnvironment(const char* name, const std::optional<std::string>& value) {
  ::_putenv_s(name, value ? value->c_str() : "");
}

}  // namespace qrz::platform::testing

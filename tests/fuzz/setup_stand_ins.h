// What the targets that run setup put in place of the program's own path
// and of the administrator test: a fixed program path on a mapped drive, and
// a status the input chooses.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "registry_lookup.h"
#include "run_flow.h"

namespace qrz::fuzz {

inline const char* programPath = nullptr;
inline bool administrator = false;

inline std::uint32_t standInModuleFileName(char* buffer, std::uint32_t capacity) {
  const std::uint32_t length = static_cast<std::uint32_t>(std::strlen(programPath));
  if (capacity <= length) std::abort();
  std::memcpy(buffer, programPath, length + 1);
  return length;
}

inline bool standInAdministrator() { return administrator; }

// Setup finds itself at `path` (a drive path such as "D:\\SETUP.EXE") and
// asks `administrator` whether the person is one.
inline void installSetupStandIns(const char* path) {
  programPath = path;
  setModuleFileNameSource(standInModuleFileName);
  setAdministratorTest(standInAdministrator);
}

}  // namespace qrz::fuzz

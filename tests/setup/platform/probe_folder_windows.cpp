// On Windows the working folder is a drive path already. A bare file name
// would send the profile functions to the Windows directory, so every name
// is given in full.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <filesystem>

#include "probe_folder.h"

namespace {

std::string folder;

}  // namespace

bool openProbeFolder() {
  std::error_code error;
  folder = std::filesystem::current_path(error).string();
  if (error) return false;
  if (folder.back() != '\\') folder += '\\';
  // The recorded outputs end their lines with LF alone.
  return ::_setmode(::_fileno(stdout), _O_BINARY) != -1;
}

std::string probeFolderPath() { return folder; }

// On Linux drive P: is mapped to the working folder.
#include "probe_folder.h"

#include <cstdlib>
#include <filesystem>

bool openProbeFolder() {
  std::error_code error;
  const std::filesystem::path here = std::filesystem::current_path(error);
  return !error && ::setenv("QRZ_DRIVES", ("P=" + here.string()).c_str(), 1) == 0;
}

std::string probeFolderPath() { return "P:\\"; }

// The files of an installation kit, as they lie in its source directory:
// the disks disk1.qrz to diskN.qrz, the unpacker, both stages of setup, the
// script and the help file, and the checksums of KIT.SUM.
#pragma once

#include <string>
#include <vector>

namespace qrz::setup2 {

inline constexpr const char* kUnpackerFile = "upqrz.exe";
// The programs of a kit: both stages of setup and the unpacker.
inline constexpr const char* kKitPrograms[] = {"setup.exe", "setup2.exe", kUnpackerFile};

// "disk1.qrz" for disk 1.
std::string diskFileName(int disk);

// Every file a kit consists of, the disks first; KIT.SUM last when the kit
// has its checksums (kits made before them have none).
std::vector<std::string> kitFileNames(int diskCount, bool withSums = false);

}  // namespace qrz::setup2

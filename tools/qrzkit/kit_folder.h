// The kit's folder, written whole or not at all: every file goes into a
// temporary folder beside it, which takes the kit's name only when it is
// complete. An earlier kit of that name is replaced; a folder that holds
// anything else is never touched.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qrz::kit {

// Empty when `kitDir` may be written: its parent folder exists, and it is
// missing or an earlier kit (a folder of a kit's files alone); else why not.
std::string kitFolderFault(const std::string& kitDir);

// Disks and programs are listed in KIT.SUM; programs are executable.
enum class KitFileKind { kDisk, kProgram, kText };

struct KitFile {
  std::string name;
  std::vector<std::uint8_t> bytes;
  KitFileKind kind = KitFileKind::kText;
};

// Writes the files, then KIT.SUM with the digests of the disks and the
// programs as written, and puts the folder in place of `kitDir`. Returns
// why it failed (nothing is then left behind and an earlier kit stays), or
// an empty text.
std::string writeKitFolder(const std::string& kitDir, const std::vector<KitFile>& files);

}  // namespace qrz::kit

// qrzkit build: the author's source folder made into a kit. Everything is
// read, checked and packed before the kit's folder is written, so a
// refusal leaves nothing behind (and an earlier kit as it was).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "disk_packing.h"
#include "disk_size.h"

namespace qrz::kit {

struct BuildRequest {
  std::string sourceDir;
  std::string kitDir;
  std::string programsDir;  // setup.exe, setup2.exe and upqrz.exe
  std::uint64_t diskSize = kMaxDiskSize;
};

// The refusals, one line each; none when the kit was written.
std::vector<std::string> buildKit(const BuildRequest& request, PackingWatcher& watcher);

// The kit's install.ins: the author's, with the size of each part given by
// its letter alone computed (`kb`, in the order of the parts) and NDISKS
// set; every other byte as the author wrote it.
std::string kitScript(const std::string& authorScript, const std::vector<ScriptPart>& parts,
                      const std::vector<std::uint64_t>& kb, std::size_t disks);

}  // namespace qrz::kit

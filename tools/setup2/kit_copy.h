// Copies of the kit's files made by the second stage.
//
// A Copy setup copies the whole kit (the disks, setup.exe, setup2.exe,
// upqrz.exe, install.ins and setup.hlp) into the copy directory, so that the
// copy is a kit that setup starts from. A Shared setup adds the unpacker and
// the disks to the home directory's userins folder, beside the files setup
// put there, so that a User setup started from userins finds its user
// components.
#pragma once

#include <string>
#include <vector>

namespace qrz::setup2 {

struct CopyResult {
  std::vector<std::string> copied;  // names, in order
  std::string error;                // the first copy that failed
};

// Copies `names` from `sourceDir` into `targetDir`. Every source is checked
// before the first copy, so a missing file stops it before anything is
// written; each copy replaces its target whole. A target that is this
// program itself (a Copy setup's second stage, which setup put there from
// the same kit) is kept as it is. After an interruption no further copy is
// begun.
CopyResult copyKitFiles(const std::string& sourceDir, const std::string& targetDir,
                        const std::vector<std::string>& names);

// The folder User setups start from: HOME\userins.
std::string userInstallDirOf(const std::string& homeDir);

// What userins needs beside setup's four files: the unpacker, the disks and,
// when the kit has them, their checksums, so User setups there verify too.
std::vector<std::string> userInstallAdditions(int diskCount, bool withSums);

}  // namespace qrz::setup2

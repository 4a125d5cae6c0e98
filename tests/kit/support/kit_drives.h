// Drives in a temporary folder with the assembled demo kit on them, for the
// tests of the second stage and of the whole kit.
//
// Drives: A: removable, C: fixed (the installations), D: remote, K: fixed;
// each a folder of its own below the test's temporary folder. The settings
// the programs read (QRZ_DRIVES, the registry files, the administrator
// groups) are set for the test's length and inherited by every program it
// starts. Everyone counts as an administrator, as in the demo, so every
// run sees the same boxes.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "support/scratch.h"

namespace qrz::kittest {

using platform::testing::ScopedSetting;
using platform::testing::TempFolder;

// A component or font set of the demo kit: its letter, its files (base
// names) and where the built kit keeps the dated sources they were packed
// from.
struct KitPart {
  char letter = 0;
  std::string name;  // the key in install.ins
  std::vector<std::string> files;
};

// The demo kit's parts by letter, read from examples/kit/: its
// install.ins and a folder per part.
const std::map<char, KitPart>& kitParts();
// The dated source of a part's file in the build tree.
std::string stagedSource(const std::string& partFolder, const std::string& file);

struct ProgramRun {
  int exitCode = -1;
  std::string output;  // standard output and error together
};

class KitDrives {
 public:
  KitDrives();
  KitDrives(const KitDrives&) = delete;
  KitDrives& operator=(const KitDrives&) = delete;

  // The host path of a drive path ("C:\a\b" is <folder>/c/a/b).
  std::string host(const std::string& drivePath) const;
  // The assembled kit copied to `drivePath` (a folder on one of the drives).
  void placeKit(const std::string& drivePath) const;
  // Runs a program of the drives (given as a drive path) through
  // run_and_wait, so the second stage that setup leaves behind is waited
  // for too; the working folder is the drives' folder.
  ProgramRun run(const std::string& programDrivePath, const std::vector<std::string>& arguments) const;

  // Checks that the host folder of `drivePath` holds exactly the files of
  // the letters given (with the bytes and dates of their sources) and the
  // `others` named; adds a test failure for each difference.
  void expectParts(const std::string& drivePath, const std::string& letters,
                   const std::set<std::string>& others = {}) const;
  // Checks that the font directory holds a folder for each font set of
  // `letters`, named as the set, with exactly that set's files, and no
  // other folder.
  void expectFontSets(const std::string& fontDir, const std::string& letters) const;
  // Names of the regular files directly in the folder.
  std::set<std::string> filesIn(const std::string& drivePath) const;
  bool exists(const std::string& drivePath) const;

 private:
  TempFolder folder_;
  std::vector<std::unique_ptr<ScopedSetting>> settings_;
};

// A profile key as the second stage reads it ("" when missing).
std::string profileValue(const std::string& section, const std::string& key, const std::string& fileDrivePath);

// The answer file of the demo kit by its name ("personal.ans").
std::string answerFile(const std::string& name);

bool contains(const std::string& text, const std::string& part);

// Every entry below a host folder, with each file's bytes and each link's
// target, to show that nothing there changed.
std::map<std::string, std::string> snapshotOf(const std::string& folder);

}  // namespace qrz::kittest

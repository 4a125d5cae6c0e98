// A test fixture for the setup program: temporary folders as drives, the
// kit's files on them, the two registry files, the scripted host, a fresh
// session, the stand-in second stage, and the program's own path and
// administrator status as the test chooses.
//
// Drives: A: removable, C: fixed, D: remote, E: cdrom, R: ramdisk, each a
// folder of its own below the test's temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/scripted_host.h"
#include "program_entry.h"
#include "support/scratch.h"
#include "support/script_text.h"

namespace qrz::testing {

using platform::testing::readFile;
using platform::testing::TempFolder;
using platform::testing::writeFile;

// What the stand-in second stage was started with.
struct SecondStageRecord {
  std::vector<std::string> arguments;  // argument 0 first
  std::string workingFolder;           // as a host path
};

class KitTest : public ::testing::Test {
 protected:
  KitTest();
  ~KitTest() override;

  // The host path of a drive path on one of the test's drives ("C:\a\b"
  // is <folder>/c/a/b; the spelling is kept, so give it as it lies).
  std::string hostPath(const std::string& drivePath) const;
  bool exists(const std::string& drivePath) const;
  bool isDirectory(const std::string& drivePath) const;
  std::optional<std::string> fileText(const std::string& drivePath) const { return readFile(hostPath(drivePath)); }
  void writeKitFile(const std::string& drivePath, const std::string& bytes) const;
  void makeDirectory(const std::string& drivePath) const;

  // The kit in `kitDir`: install.ins, setup.hlp, setup.exe and the
  // stand-in setup2.exe; the program is taken to be kitDir\SETUP.EXE.
  void makeKit(const std::string& kitDir, const ScriptText& script = standardScript());
  // The program's path as locateSource reads it ("" for none).
  static void setProgramPath(const std::string& drivePath);
  static void setAdministrator(bool administrator);

  // REGEDIT4 files with the values below RegPath of the standard kit:
  // the current user's, and the default user's of HKEY_USERS.
  void userRegistry(const std::map<std::string, std::string>& values) const;
  void defaultUserRegistry(const std::map<std::string, std::string>& values) const;
  void registryFile(const std::string& file, const std::string& branch,
                    const std::map<std::string, std::string>& lines) const;

  // Runs the whole program on the scripted host.
  int runProgram();

  // Waits for the stand-in second stage to write its record.
  std::optional<SecondStageRecord> waitForSecondStage() const;
  bool secondStageStarted() const { return exists(recordDrivePath_); }

  // The scripted host's messages, texts only.
  std::vector<std::string> messageTexts() const;
  // The lines setup wrote for standard error during the test.
  static const std::vector<std::string>& problemLines();

  ScriptedHost host;
  RunOutcome outcome;
  TempFolder folder;

 private:
  std::string recordDrivePath_ = "C:\\second-stage.record";
  std::string savedWorkingFolder_;
};

// Where the built stand-in second stage lies.
std::string secondStageStubPath();

}  // namespace qrz::testing

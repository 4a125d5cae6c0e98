// A kit's source made for a test in a temporary folder: a script with
// comments and CR LF line ends, a help file, a folder per part with dated
// files, and stand-ins for setup.exe, setup2.exe and upqrz.exe; and qrzkit
// run on it.
#pragma once

#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace qrz::kit::testing {

// 3 February 2001, 04:05:06 local time.
std::time_t aDate();

class KitSourceFolder {
 public:
  KitSourceFolder();

  // The source, the programs, and a kit's path beside them.
  std::string source() const { return folder_.file("source"); }
  std::string programs() const { return folder_.file("programs"); }
  std::string kit(const std::string& name = "kit") const { return folder_.file(name); }
  // Entries beside the kit (no temporary folder may be left).
  std::set<std::string> entries() const { return folder_.names(); }

  // The script of a small kit: program=A and data=40B at home, prefs=U,
  // misc=M; the files of program and data take 3 + 1 and 6 + 6 Kb.
  static std::string standardScript();
  void writeScript(const std::string& script) const;
  void addFile(const std::string& part, const std::string& name, const std::string& bytes,
               std::time_t when = aDate()) const;

 private:
  test::TempFolder folder_;
};

// Bytes that LZW cannot shorten, the same on every run.
std::string incompressible(std::size_t size, unsigned seed);

struct QrzkitRun {
  int exitCode = -1;
  std::string output;  // standard output and error
};
QrzkitRun runQrzkit(const std::vector<std::string>& arguments);

}  // namespace qrz::kit::testing

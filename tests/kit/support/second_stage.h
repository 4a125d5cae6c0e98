// The fixture of the second stage's kit tests: drives with the demo kit,
// install.ini and user.ini made by hand with the keys setup writes, and
// setup2.exe run as setup starts it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/profile_functions.h"
#include "support/kit_drives.h"

namespace qrz::kittest {

using Keys = std::vector<std::pair<std::string, std::string>>;  // "SECTION/key", value

const std::set<std::string> kHomeFiles{"install.ini"};
const std::set<std::string> kUserFiles{"user.ini", "setup2.exe"};
// setup2's command line for the Personal handover below.
const std::vector<std::string> kPersonalArguments{"c:\\quorix", "/u", "c:\\quorix\\user"};

class SecondStage : public ::testing::Test {
 protected:
  // install.ini as setup leaves it: the kit's script and the keys given.
  void writeInstallIni(const std::string& homeDir, const Keys& keys) const {
    std::filesystem::create_directories(drives.host(homeDir));
    std::filesystem::copy_file(std::string(KIT_SOURCE_DIR) + "/install.ins", drives.host(homeDir) + "/install.ini",
                               std::filesystem::copy_options::overwrite_existing);
    writeKeys(homeDir + "\\install.ini", keys);
  }
  void writeUserIni(const std::string& userDir, const Keys& keys) const {
    std::filesystem::create_directories(drives.host(userDir));
    writeKeys(userDir + "\\user.ini", keys);
  }
  static void writeKeys(const std::string& file, const Keys& keys) {
    for (const auto& [name, value] : keys) {
      const std::string section = name.substr(0, name.find('/'));
      const std::string key = name.substr(name.find('/') + 1);
      ASSERT_TRUE(platform::WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), file.c_str()));
    }
  }
  // setup2.exe copied into `dir`, as setup places it; its drive path.
  std::string placeSecondStage(const std::string& dir) const {
    std::filesystem::copy_file(std::string(KIT_DIR) + "/setup2.exe", drives.host(dir) + "/setup2.exe",
                               std::filesystem::copy_options::overwrite_existing);
    return dir + "\\setup2.exe";
  }
  // setup2.exe copied into `dir` and started there with `arguments`.
  ProgramRun runSecondStage(const std::string& dir, const std::vector<std::string>& arguments) const {
    return drives.run(placeSecondStage(dir), arguments);
  }

  // The Personal handover of a kit at `source`, installing `homeLetters` and
  // `userLetters` with the font sets `fonts` (misc first).
  void personalHandover(const std::string& source, char sourceKind, const std::string& homeLetters,
                        const std::string& userLetters, const std::string& fonts) const {
    writeInstallIni("C:\\quorix", {{"DIRECTORIES/g3", "c:\\quorix\\fonts\\"},
                                   {"DIRECTORIES/g2", "c:\\quorix\\bin\\"},
                                   {"INSTALL/FONTSDOVECTOR", fonts},
                                   {"INSTALL/DOVECTOR", homeLetters + userLetters}});
    writeUserIni("C:\\quorix\\user", {{"INSTALL/USERFONTS", fonts},
                                      {"INSTALL/DOVECTOR", homeLetters + userLetters},
                                      {"INSTALL/MISCINFO", std::string("2") + sourceKind + "CP10"},
                                      {"INSTALL/SRCDIR", source}});
  }
  ProgramRun runPersonal() const { return runSecondStage("C:\\quorix\\user", kPersonalArguments); }

  // A User setup for C:\users\ann on the Shared installation in c:\quorix
  // of the kit on K:, with the user components U and V.
  void userHandover() const {
    writeInstallIni("C:\\quorix", {{"DIRECTORIES/g3", "c:\\quorix\\fonts\\"},
                                   {"INSTALL/FONTSDOVECTOR", "MRST"},
                                   {"INSTALL/DOVECTOR", "ABCD"},
                                   {"INSTALL/MISCINFO", "2HCS10"},
                                   {"INSTALL/SRCDIR", "K:\\"}});
    writeUserIni("C:\\users\\ann", {{"INSTALL/USERFONTS", "MRT"},
                                    {"INSTALL/DOVECTOR", "UV"},
                                    {"INSTALL/MISCINFO", "2HCU10"},
                                    {"INSTALL/SRCDIR", "K:\\"}});
  }
  ProgramRun runUser() const { return runSecondStage("C:\\users\\ann", {"c:\\quorix", "/u", "c:\\users\\ann"}); }

  KitDrives drives;
};

}  // namespace qrz::kittest

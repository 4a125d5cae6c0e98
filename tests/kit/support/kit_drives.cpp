/*
 * Gives each test its own set of DOS-style drives, built as folders below one temporary folder,
 * and checks what a program left on them. Building the object creates the drive folders and puts
 * the settings that map drive letters to them in place. After that a test copies the kit in, runs
 * a program and compares the resulting folders with the staged sources. Drive paths are turned
 * into host paths at each step, and the part table read from install.ins says which files a
 * component letter stands for.
 */
#include "support/kit_drives.h"

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/profile_functions.h"
#include "support/run_program.h"

namespace qrz::kittest {
namespace {

namespace fs = std::filesystem;

// Empty when the effective group id has no entry in the group database.
std::string groupName() {
  const group* entry = ::getgrgid(::getegid());
  return entry != nullptr && entry->gr_name != nullptr ? entry->gr_name : "";
}

std::optional<std::string> bytesOf(const std::string& path) { return platform::testing::readFile(path); }

long long modificationTime(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? static_cast<long long>(info.st_mtime) : -1;
}

}  // namespace

// The keys of [server], [USER] and [FONTS] in examples/kit/install.ins,
// each with the files of its folder.
const std::map<char, KitPart>& kitParts() {
  // Built once, on the first call, so the references handed out stay valid for the rest of the
  // run.
  static const std::map<char, KitPart> parts = [] {
    std::map<char, KitPart> read;
    std::ifstream in(std::string(KIT_SOURCE_DIR) + "/install.ins");
    bool inParts = false;
    for (std::string line; std::getline(in, line);) {
      // getline leaves the carriage return of a CRLF line, which would otherwise be taken for the
      // part's letter below.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || line[0] == ';') continue;
      if (line[0] == '[') {
        inParts = line == "[server]" || line == "[USER]" || line == "[FONTS]";
        continue;
      }
      const std::size_t equals = line.find('=');
      if (!inParts || equals == std::string::npos || equals + 1 == line.size()) continue;
      // The letter is the last character of the value: roman=8R gives letter R and name roman.
      // Letters must be unique across the three sections, since a repeated one would replace the
      // name and add its files to the same entry.
      KitPart& part = read[line.back()];
      part.letter = line.back();
      part.name = line.substr(0, equals);
      // The iterator throws when a key has no folder of its name.
      for (const fs::directory_entry& entry : fs::directory_iterator(std::string(KIT_SOURCE_DIR) + "/" + part.name)) {
        part.files.push_back(entry.path().filename().string());
      }
    }
    return read;
  }();
  return parts;
}

std::string stagedSource(const std::string& partFolder, const std::string& file) {
  return std::string(KIT_FILES_DIR) + "/" + partFolder + "/" + file;
}

KitDrives::KitDrives() {
  const std::string root = folder_.path();
  // The config folder is no drive; it serves XDG_CONFIG_HOME below.
  for (const char* drive : {"a", "c", "d", "k", "config"}) fs::create_directories(root + "/" + drive);
  const std::pair<const char*, std::string> values[] = {
      {"QRZ_DRIVES", "A=" + root + "/a:removable,C=" + root + "/c:fixed,D=" + root + "/d:remote,K=" + root + "/k:fixed"},
      {"QRZ_ADMIN_GROUPS", groupName()},
      {"XDG_CONFIG_HOME", root + "/config"},
      {"QRZ_REGISTRY_MACHINE", root + "/machine.reg"},
      {"QRZ_WINDIR", "C:\\WINDOWS"},
      {"QRZ_SCREEN", "none"},
  };
  for (const auto& [name, value] : values) settings_.push_back(std::make_unique<ScopedSetting>(name, value));
}

std::string KitDrives::host(const std::string& drivePath) const {
  std::string path = folder_.path() + "/" + static_cast<char>(std::tolower(static_cast<unsigned char>(drivePath[0])));
  for (std::size_t i = 2; i < drivePath.size(); ++i) path += drivePath[i] == '\\' ? '/' : drivePath[i];
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

void KitDrives::placeKit(const std::string& drivePath) const {
  fs::create_directories(host(drivePath));
  for (const fs::directory_entry& entry : fs::directory_iterator(KIT_DIR)) {
    fs::copy_file(entry.path(), host(drivePath) + "/" + entry.path().filename().string(),
                  fs::copy_options::overwrite_existing);
  }
}

// Only the program's path is translated to the host; the arguments go through as drive paths.
ProgramRun KitDrives::run(const std::string& programDrivePath, const std::vector<std::string>& arguments) const {
  std::vector<std::string> all{host(programDrivePath)};
  all.insert(all.end(), arguments.begin(), arguments.end());
  test::ProgramOptions options;
  options.workingFolder = folder_.path();
  options.joinErrors = true;
  const test::ProgramResult result = test::runProgram(RUN_AND_WAIT, all, options);
  return {result.exitCode, result.output};
}

std::set<std::string> KitDrives::filesIn(const std::string& drivePath) const {
  std::set<std::string> names;
  // With the error code a missing folder gives an empty set instead of an exception.
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(host(drivePath), error)) {
    if (entry.is_regular_file()) names.insert(entry.path().filename().string());
  }
  return names;
}

bool KitDrives::exists(const std::string& drivePath) const { return fs::exists(host(drivePath)); }

// The final comparison is of whole sets, so a leftover file fails as surely as a missing one.
// Files of the folder that belong to no part have to be named in others.
void KitDrives::expectParts(const std::string& drivePath, const std::string& letters,
                            const std::set<std::string>& others) const {
  std::set<std::string> expected = others;
  for (char letter : letters) {
    // Throws for a letter that install.ins does not give to a part.
    const KitPart& part = kitParts().at(letter);
    for (const std::string& file : part.files) {
      expected.insert(file);
      const std::string installed = host(drivePath) + "/" + file;
      const std::string source = stagedSource(part.name, file);
      EXPECT_EQ(bytesOf(installed), bytesOf(source)) << installed << " differs from " << source;
      EXPECT_EQ(modificationTime(installed), modificationTime(source)) << installed << " has another date than " << source;
    }
  }
  EXPECT_EQ(filesIn(drivePath), expected) << "the files in " << drivePath;
}

// Each set has a folder of its own: MRT expects exactly misc, roman and mono. Files lying directly
// in the font directory are not looked at.
void KitDrives::expectFontSets(const std::string& fontDir, const std::string& letters) const {
  std::set<std::string> expected;
  for (char letter : letters) {
    const std::string& name = kitParts().at(letter).name;
    expected.insert(name);
    expectParts(fontDir + "\\" + name, std::string(1, letter));
  }
  std::set<std::string> folders;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(host(fontDir), error)) {
    if (entry.is_directory()) folders.insert(entry.path().filename().string());
  }
  EXPECT_EQ(folders, expected) << "the font sets in " << fontDir;
}

std::string profileValue(const std::string& section, const std::string& key, const std::string& fileDrivePath) {
  // Holds 1023 characters and the terminator; a longer value comes back cut. A missing key reads
  // the same as an empty one.
  char buffer[1024] = {};
  platform::GetPrivateProfileStringA(section.c_str(), key.c_str(), "", buffer, sizeof buffer, fileDrivePath.c_str());
  return buffer;
}

std::string answerFile(const std::string& name) { return std::string(KIT_SOURCE_DIR) + "/answers/" + name; }

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::map<std::string, std::string> snapshotOf(const std::string& folder) {
  std::map<std::string, std::string> entries;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).string();
    // Links are tested first because is_regular_file follows them and would record the target's
    // bytes instead.
    if (entry.is_symlink()) {
      entries[name] = "-> " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_regular_file()) {
      entries[name] = bytesOf(entry.path().string()).value_or("?");
    } else {
      entries[name] = "folder";
    }
  }
  return entries;
}

}  // namespace qrz::kittest

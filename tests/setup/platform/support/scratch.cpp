/*
 * Implements the portable half of the scratch space on the standard library and leaves making the
 * folder and changing the environment to the functions of scratch_system.h. Folders and settings
 * are undone by destructors, so a test that returns early still cleans up.
 */
#include "support/scratch.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "support/scratch_system.h"

namespace qrz::platform::testing {

TempFolder::TempFolder(const std::string& base) : path_(makeTemporaryFolder(base)) {}

TempFolder::~TempFolder() {
  // Clean-up errors are collected here and dropped, since a destructor must not throw.
  std::error_code ignored;
  // Read-only folders left by a test must not stop the clean-up.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  }
  std::filesystem::remove_all(path_, ignored);
}

ScopedSetting::ScopedSetting(const char* name, const std::optional<std::string>& value) : name_(name) {
  // The old value is copied before the change, which may invalidate getenv's pointer. An unset
  // variable leaves saved_ empty, and the destructor then removes the variable again.
  if (const char* old = std::getenv(name)) saved_ = old;
  setEnvironment(name, value);
}

ScopedSetting::~ScopedSetting() { setEnvironment(name_.c_str(), saved_); }

void writeFile(const std::string& hostPath, const std::string& bytes) {
  std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + hostPath);
}

std::optional<std::string> readFile(const std::string& hostPath) {
  std::ifstream in(hostPath, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void makeFolders(const std::string& hostPath) { std::filesystem::create_directories(hostPath); }

std::vector<std::string> folderEntries(const std::string& hostPath) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(hostPath)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no fixed order, so tests can compare whole lists only after this sort.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace qrz::platform::testing

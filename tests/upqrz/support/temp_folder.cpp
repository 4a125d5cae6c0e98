/*
 * Makes a randomly named folder for a test and deletes it with its contents in the destructor. The
 * folder calls take an error_code, so their failures are not thrown. The two functions at the end
 * read and write whole files in binary, so bytes pass unchanged.
 */
#include "temp_folder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

namespace qrz::test {

// A name no other folder there has: create_directory makes it only when
// nothing of that name exists.
TempFolder::TempFolder() {
  std::random_device noise;
  std::error_code ignored;
  const std::filesystem::path temporary = std::filesystem::temp_directory_path(ignored);
  // A name already taken leads to another try. If all 100 fail, path_ stays empty and the
  // destructor removes nothing.
  for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
    std::string name = "qrz-test-";
    for (int i = 0; i < 6; ++i) name.push_back(static_cast<char>('a' + noise() % 26));
    const std::filesystem::path candidate = temporary / name;
    if (std::filesystem::create_directory(candidate, ignored)) path_ = candidate.string();
  }
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  if (!path_.empty()) {
    // Folders made read-only by a test must not keep their files.
    for (auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
      if (entry.is_directory(ignored)) {
        // Deleting a file needs write permission on its folder; `add` leaves the other permission
        // bits alone.
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
      }
    }
    std::filesystem::remove_all(path_, ignored);
  }
}

std::set<std::string> TempFolder::names() const {
  std::set<std::string> names;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(path_, ignored)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// A file that cannot be opened reads as an empty string.
std::string readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeWholeFile(const std::string& path, const std::string& contents) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << contents;
}

}  // namespace qrz::test

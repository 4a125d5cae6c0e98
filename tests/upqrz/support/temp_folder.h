// A fresh folder under the system's temporary folder, removed with all it
// holds when the test ends.
#pragma once

#include <set>
#include <string>

namespace qrz::test {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  // The names of the entries in the folder itself.
  std::set<std::string> names() const;

 private:
  std::string path_;
};

std::string readWholeFile(const std::string& path);
void writeWholeFile(const std::string& path, const std::string& contents);

}  // namespace qrz::test

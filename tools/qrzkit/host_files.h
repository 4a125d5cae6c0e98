// Host files as qrzkit reads and makes them: the whole of a regular file,
// and a temporary folder that goes with what it holds unless it is kept.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qrz::kit {

// The bytes of a regular file; none for anything else (a FIFO or device is
// never waited on) or when it cannot be read.
std::optional<std::vector<std::uint8_t>> readRegularFile(const std::string& path);
std::optional<std::string> readRegularText(const std::string& path);

// A folder made from a mkdtemp pattern ("/tmp/qrzkit-XXXXXX"); its path is
// empty when it could not be made.
class TemporaryFolder {
 public:
  explicit TemporaryFolder(std::string pattern);
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::string& path() const { return path_; }
  // It has been put in place: it is left as it is.
  void keep() { path_.clear(); }

 private:
  std::string path_;
};

}  // namespace qrz::kit

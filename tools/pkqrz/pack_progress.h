// pkqrz's progress while it packs a large input: one line on standard error,
// with the member being read and how much of it and of the whole input has
// been read, in percent; drawn again only when a figure on it changes, and
// blanked when packing ends (also by an interrupt). Nothing is drawn when
// standard error is no terminal or the input is small.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "archive_writer.h"

namespace qrz::pk {

// Inputs from this size on are shown: smaller ones are packed in a moment.
inline constexpr std::uint64_t kShownInput = std::uint64_t{8} << 20;

class PackProgress : public PackWatcher {
 public:
  // `terminal`: `out` is a terminal, so the line can be drawn over.
  PackProgress(std::FILE* out, bool terminal);
  ~PackProgress() override;
  PackProgress(const PackProgress&) = delete;
  PackProgress& operator=(const PackProgress&) = delete;

  void packingStarted(std::uint64_t totalBytes) override;
  void memberStarted(const char* name, std::uint64_t size) override;
  void inputRead(std::uint64_t bytes) override;
  // Takes the line off, so that what comes next starts a line of its own.
  void clear();

 private:
  void drawIfChanged();

  std::FILE* out_;
  bool terminal_;
  bool shown_ = false;  // the input is large enough
  bool drawn_ = false;  // a line is on the terminal
  std::string name_;
  std::uint64_t memberSize_ = 0;
  std::uint64_t memberRead_ = 0;
  std::uint64_t total_ = 0;
  std::uint64_t totalRead_ = 0;
  std::string line_;  // as last drawn
  int overall_ = -1;  // the overall percentage last drawn
};

// The line for a member of which `memberRead` of `memberSize` bytes and an
// input of which `totalRead` of `total` bytes have been read.
std::string progressLine(const std::string& name, std::uint64_t memberRead, std::uint64_t memberSize,
                         std::uint64_t totalRead, std::uint64_t total);

}  // namespace qrz::pk

// What qrzkit build shows while it packs: on a terminal a line per disk as
// it is filled, and a bar while a large member is packed; nothing when
// standard output is no terminal. -q shows nothing, -v also a line per
// member, wherever the output goes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "disk_packing.h"

namespace qrz::kit {

enum class Verbosity { kQuiet, kNormal, kVerbose };

class BuildProgress : public PackingWatcher {
 public:
  BuildProgress(Verbosity verbosity, bool terminal, std::FILE* out = stdout);

  void memberStarted(const SourceFile& file, std::size_t disk) override;
  void partCoded(std::size_t bytes) override;
  void memberPacked(const PackedMember& member, std::size_t disk) override;
  void diskFilled(const PackedDisk& disk, std::size_t number) override;
  // Takes a bar that is drawn off its line, so that what comes next (a
  // refusal) starts a line of its own.
  void clearBar();

 private:
  void drawBar();

  bool lines_;    // the disk lines
  bool members_;  // the member lines
  bool bars_;
  std::FILE* out_;
  std::string barName_;
  std::uint64_t barTotal_ = 0;
  std::uint64_t barDone_ = 0;
  bool barShown_ = false;
};

}  // namespace qrz::kit

// The kit's members packed and laid out on disks: in the order of the
// script's parts, each part's files in byte order of their names, each disk
// filled before the next is begun, so a part may go on on the next disk.
// A disk holds what its archive file holds: the header, the directory and
// the code streams.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit_source.h"

namespace qrz::kit {

// At most this many disks: setup keeps the disk count in one digit.
inline constexpr std::size_t kMaxDisks = 9;

struct PackedMember {
  const SourcePart* part = nullptr;
  const SourceFile* file = nullptr;
  std::uint32_t size = 0;
  std::vector<std::uint8_t> stream;  // empty for an empty file
};

struct PackedDisk {
  std::vector<PackedMember> members;
  std::uint64_t bytes = 0;  // the archive file's size
};

struct PackedKit {
  std::vector<PackedDisk> disks;
  std::string refusal;  // a member larger than a disk, a tenth disk, a file that cannot be read
};

// What the packing tells a progress display.
class PackingWatcher {
 public:
  virtual ~PackingWatcher() = default;
  virtual void memberStarted(const SourceFile& file, std::size_t disk) = 0;
  // A part of a long member was coded (pk::EncoderOptions::partCoded).
  virtual void partCoded(std::size_t bytes) = 0;
  virtual void memberPacked(const PackedMember& member, std::size_t disk) = 0;
  virtual void diskFilled(const PackedDisk& disk, std::size_t number) = 0;
};

PackedKit packKit(const KitSource& source, std::uint64_t diskSize, PackingWatcher& watcher);

// The archive file of a disk.
std::vector<std::uint8_t> archiveImage(const PackedDisk& disk);

}  // namespace qrz::kit

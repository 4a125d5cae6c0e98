/*
 * Packs the files of a kit one after another and spreads them over disks, then lays a disk out as
 * one archive file. packKit encodes each file with packMember, adds it to the last disk or begins
 * another, and tells the watcher as it goes. archiveImage later turns a PackedDisk into bytes. The
 * members point into the KitSource, which must therefore outlive the PackedKit.
 */
#include "disk_packing.h"

#include <cstring>

#include "archive_format.h"
#include "host_files.h"
#include "lzw_encoder.h"

namespace qrz::kit {
namespace {

std::uint64_t sizeWith(const PackedDisk& disk, const PackedMember& member) {
  return disk.bytes + kEntrySize + member.stream.size();
}

bool fits(const PackedDisk& disk, const PackedMember& member, std::uint64_t diskSize) {
  return disk.members.size() < kMaxEntries && sizeWith(disk, member) <= diskSize;
}

PackedDisk emptyDisk() {
  PackedDisk disk;
  disk.bytes = kHeaderSize;
  return disk;
}

// The file may have changed since it was looked at: its bytes now count.
std::string packMember(const SourceFile& file, PackingWatcher& watcher, PackedMember& member) {
  const std::optional<std::vector<std::uint8_t>> read = readRegularFile(file.path);
  if (!read) return "cannot read " + file.path;
  const std::vector<std::uint8_t>& bytes = *read;
  // member.size has 32 bits, so a longer file is refused before the cast below.
  if (bytes.size() > 0xFFFFFFFFu) return file.path + " is larger than 4 GiB - 1 bytes";
  pk::EncoderOptions options;
  options.partCoded = [&watcher](std::size_t coded) { watcher.partCoded(coded); };
  member.file = &file;
  member.size = static_cast<std::uint32_t>(bytes.size());
  member.stream = pk::encodeStream(bytes, options).bytes;
  return {};
}

std::string tooLarge(const PackedMember& member, std::uint64_t diskSize) {
  return member.file->path + " packs to " + std::to_string(member.stream.size()) +
         " bytes, which with the disk's header and directory is more than a disk of " + std::to_string(diskSize) +
         " bytes holds";
}

}  // namespace

// A disk is closed by the first member that does not fit and is not tried again for later ones.
// With disks of 1000000 bytes, 600000 taken and a member needing 500000 with its directory entry,
// that member opens the next disk. After a refusal `disks` holds only what was packed so far.
PackedKit packKit(const KitSource& source, std::uint64_t diskSize, PackingWatcher& watcher) {
  PackedKit kit;
  kit.disks.push_back(emptyDisk());
  for (const SourcePart& part : source.parts) {
    for (const SourceFile& file : part.files) {
      watcher.memberStarted(file, kit.disks.size());
      PackedMember member;
      member.part = &part;
      kit.refusal = packMember(file, watcher, member);
      if (!kit.refusal.empty()) return kit;
      if (!fits(kit.disks.back(), member, diskSize)) {
        // A disk without members is already as roomy as one can be, so a member that fails there
        // fits none.
        if (kit.disks.back().members.empty() || !fits(emptyDisk(), member, diskSize)) {
          kit.refusal = tooLarge(member, diskSize);
          return kit;
        }
        if (kit.disks.size() == kMaxDisks) {
          kit.refusal = "the kit needs more than " + std::to_string(kMaxDisks) + " disks of " +
                        std::to_string(diskSize) + " bytes (setup takes at most " + std::to_string(kMaxDisks) +
                        "); give a larger --disk-size";
          return kit;
        }
        watcher.diskFilled(kit.disks.back(), kit.disks.size());
        kit.disks.push_back(emptyDisk());
      }
      // Taken only now, since the push_back above may move the disks.
      PackedDisk& disk = kit.disks.back();
      // The size is worked out before the move, which takes the stream out of `member`.
      disk.bytes = sizeWith(disk, member);
      disk.members.push_back(std::move(member));
      watcher.memberPacked(disk.members.back(), kit.disks.size());
    }
  }
  watcher.diskFilled(kit.disks.back(), kit.disks.size());
  return kit;
}

std::vector<std::uint8_t> archiveImage(const PackedDisk& disk) {
  std::vector<std::uint8_t> image(kHeaderSize + kEntrySize * disk.members.size(), 0);
  std::memcpy(image.data(), kSignature, sizeof kSignature);
  writeLe16(image.data() + 4, static_cast<std::uint16_t>(disk.members.size()));
  // Streams follow the directory in member order; the loop below only sums their lengths, and the
  // last loop appends them in the same order. With disks of at most kMaxDiskSize, a stream that
  // has bytes begins below 2^32, so its offset fits.
  std::uint64_t offset = image.size();
  for (std::size_t i = 0; i < disk.members.size(); ++i) {
    const PackedMember& member = disk.members[i];
    ArchiveEntry entry;
    std::memcpy(entry.name, member.file->name.c_str(), member.file->name.size() + 1);
    entry.attribute = static_cast<std::uint8_t>(member.part->script.letter);
    entry.date = member.file->stamp.date;
    entry.time = member.file->stamp.time;
    entry.size = member.size;
    // An empty member has no stream; its offset is never read.
    entry.base = member.stream.empty() ? 0 : static_cast<std::uint32_t>(offset);
    encodeEntry(entry, image.data() + kHeaderSize + i * kEntrySize);
    offset += member.stream.size();
  }
  for (const PackedMember& member : disk.members) image.insert(image.end(), member.stream.begin(), member.stream.end());
  return image;
}

}  // namespace qrz::kit

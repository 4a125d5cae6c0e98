/*
 * Hashes the disks of a kit in order and compares each with its listed digest, up to the first
 * that fails. A kit without a list comes back with hasSums false and no error, so a caller needs
 * both fields to tell unverified from verified. The programs' sums are parsed with the rest but
 * not compared here.
 */
#include "kit_verification.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "drive_path.h"
#include "kit_files.h"
#include "kit_sums.h"
#include "platform/file_digest.h"
#include "platform/file_services.h"

namespace qrz::setup2 {
namespace {

// KIT.SUM lists a few files; anything this large is no KIT.SUM.
constexpr std::streamsize kMaxSumsBytes = 64 * 1024;

std::optional<std::string> readSums(const std::string& drivePath) {
  const std::optional<std::string> host = hostPathFor(drivePath);
  if (!host) return std::nullopt;
  std::ifstream in(*host, std::ios::binary);
  std::string text(static_cast<std::size_t>(kMaxSumsBytes) + 1, '\0');
  // One byte more than the limit is asked for, to tell a file of exactly 65536 bytes, which is
  // accepted, from a larger one.
  in.read(text.data(), kMaxSumsBytes + 1);
  // Reaching the end of a shorter file sets failbit, so the stream's bad state is tested and not
  // its failure.
  if (in.bad() || in.gcount() > kMaxSumsBytes) return std::nullopt;
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

std::string checkDisk(const std::string& sourceDir, const KitSums& sums, const std::string& disk) {
  const KitSum* listed = findKitSum(sums, disk);
  if (listed == nullptr) return disk + " is not listed in " + kKitSumsFile + ", so it cannot be verified";
  const std::string drivePath = joinDrivePath(sourceDir, disk);
  // Tested apart from the hashing, so that a missing disk and an unreadable one get different
  // messages.
  if (!platform::fileExists(drivePath)) return disk + " is not in the kit (" + drivePath + ")";
  const std::optional<platform::Sha256Hex> digest = platform::fileSha256(drivePath);
  if (!digest) return "cannot read " + disk + " (" + drivePath + ")";
  if (*digest != listed->digest) {
    return disk + " does not match " + kKitSumsFile + ": it was damaged on its way or is not this kit's disk";
  }
  return {};
}

}  // namespace

bool kitHasSums(const std::string& sourceDir) { return platform::fileExists(joinDrivePath(sourceDir, kKitSumsFile)); }

KitVerification verifyKitDisks(const std::string& sourceDir, int diskCount) {
  KitVerification result;
  result.hasSums = kitHasSums(sourceDir);
  if (!result.hasSums) return result;
  const std::optional<std::string> text = readSums(joinDrivePath(sourceDir, kKitSumsFile));
  if (!text) {
    result.error = std::string("cannot read the kit's ") + kKitSumsFile;
    return result;
  }
  const KitSums sums = parseKitSums(*text);
  // One malformed line rejects the whole list, even if it is not about a disk.
  if (!sums.error.empty()) {
    result.error = sums.error;
    return result;
  }
  // The loop ends at the first error, so the message is about the lowest-numbered disk that
  // failed.
  for (int number = 1; number <= diskCount && result.error.empty(); ++number) {
    result.error = checkDisk(sourceDir, sums, diskFileName(number));
  }
  return result;
}

}  // namespace qrz::setup2

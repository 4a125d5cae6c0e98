// The second stage's check of a kit's disks against its KIT.SUM, before it
// installs or copies anything: a disk damaged on its way (a bit flipped in
// a stream that keeps its length would otherwise install wrong bytes
// without a word) or missing stops the installation at once. A kit without
// KIT.SUM (made before there were checksums) installs as before, unverified.
#pragma once

#include <string>

namespace qrz::setup2 {

struct KitVerification {
  bool hasSums = false;  // the kit holds KIT.SUM
  std::string error;     // which disk failed, or why KIT.SUM cannot be used
};

// Checks disk1.qrz to diskN.qrz in `sourceDir` (a drive path): each must
// be listed in KIT.SUM, be there and have the digest listed.
KitVerification verifyKitDisks(const std::string& sourceDir, int diskCount);

// Whether the kit in `sourceDir` holds KIT.SUM, which a copy of it takes
// along.
bool kitHasSums(const std::string& sourceDir);

}  // namespace qrz::setup2

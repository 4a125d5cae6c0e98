// KIT.SUM, the checksums of a kit: one line per disk and program, the
// SHA-256 in lower-case hexadecimal, two blanks and the file name, as
// sha256sum prints them, so that a person can check a kit by hand with
// "sha256sum -c KIT.SUM" in its folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qrz::setup2 {

inline constexpr const char* kKitSumsFile = "KIT.SUM";

struct KitSum {
  std::string digest;  // 64 lower-case hexadecimal digits
  std::string name;
};

struct KitSums {
  std::vector<KitSum> sums;
  std::string error;  // the first line that is no checksum line
};

// Reads the lines sha256sum writes: the digest, a blank, a blank or "*"
// (its binary mode), the name; CR LF line ends too.
KitSums parseKitSums(std::string_view text);

// The line of one file, with its line end.
std::string kitSumLine(const std::string& digest, const std::string& name);

// The sum listed for `name` (spelled exactly so, as sha256sum finds it);
// nullptr when none is.
const KitSum* findKitSum(const KitSums& sums, const std::string& name);

}  // namespace qrz::setup2

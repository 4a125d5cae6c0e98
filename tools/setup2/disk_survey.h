// Which attribute tags each of the kit's disks holds, learnt from the
// kit's own unpacker ("upqrz DISK -attrlist") before anything is written,
// so a missing or unreadable disk stops the installation before it starts.
#pragma once

#include <bitset>
#include <string>
#include <vector>

namespace qrz::setup2 {

struct Disk {
  std::string name;      // "disk1.qrz"
  std::string hostPath;  // as the unpacker is given it
  std::bitset<256> tags;
};

struct DiskSurvey {
  std::vector<Disk> disks;
  std::string error;  // which disk failed, with the unpacker's own message
};

// `unpacker` is the host path of the kit's upqrz.
DiskSurvey surveyDisks(const std::string& sourceDir, int diskCount, const std::string& unpacker);

// The tags of an "-attrlist" listing: the hexadecimal numbers after the
// line "Attribute list:".
std::bitset<256> parseAttributeList(const std::string& listing);

// The unpacker's message in its output (the line after "***** "), or the
// last line that is not blank.
std::string unpackerMessage(const std::string& output);

}  // namespace qrz::setup2

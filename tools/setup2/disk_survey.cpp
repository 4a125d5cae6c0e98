/*
 * Asks the unpacker for the attribute list of each disk in turn and turns the printed text into a
 * set of tags. surveyDisks builds the paths, surveyDisk runs the unpacker through runChild, and
 * parseAttributeList or unpackerMessage reads the output, depending on the exit code. The first
 * disk that fails ends the survey.
 */
#include "disk_survey.h"

#include <sstream>

#include "child_process.h"
#include "drive_path.h"
#include "kit_files.h"
#include "platform/file_services.h"

namespace qrz::setup2 {
namespace {

std::string withoutLineEnd(std::string line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) line.pop_back();
  return line;
}

// Accepts exactly two digits, capitals only: "1F" gives 1 * 16 + 15 = 31, while "1f" gives -1. Two
// digits cannot exceed 255, so a result that is not negative always fits the bitset.
int hexValue(const std::string& token) {
  if (token.size() != 2) return -1;
  int value = 0;
  for (char c : token) {
    const int digit = (c >= '0' && c <= '9') ? c - '0' : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return value;
}

// One disk: it must be there, and the unpacker must read its directory.
std::string surveyDisk(Disk& disk, const std::string& drivePath, const std::string& unpacker) {
  if (!platform::fileExists(drivePath)) return disk.name + " is not in the kit (" + drivePath + ")";
  const ChildOutcome listed = runChild(unpacker, {unpacker, disk.hostPath, "-attrlist"}, ChildOutput::kCollected);
  if (!listed.started) return "cannot start the kit's unpacker " + unpacker;
  if (listed.exitCode != 0) return "cannot read " + disk.name + ": " + unpackerMessage(listed.output);
  disk.tags = parseAttributeList(listed.output);
  return {};
}

}  // namespace

std::bitset<256> parseAttributeList(const std::string& listing) {
  std::bitset<256> tags;
  std::istringstream in(listing);
  bool inList = false;
  for (std::string line; std::getline(in, line);) {
    line = withoutLineEnd(line);
    if (!inList) {
      // The heading itself holds no tags, so parsing begins with the line after it.
      inList = line == "Attribute list:";
      continue;
    }
    std::istringstream tokens(line);
    std::string token;
    bool any = false;
    while (tokens >> token) {
      const int value = hexValue(token);
      // The first token that is not a tag ends the list; tags already read are kept.
      if (value < 0) return tags;
      tags.set(static_cast<std::size_t>(value));
      any = true;
    }
    // A blank line ends the list too, even directly after the heading.
    if (!any) return tags;
  }
  return tags;
}

std::string unpackerMessage(const std::string& output) {
  std::istringstream in(output);
  std::string last;
  for (std::string line; std::getline(in, line);) {
    line = withoutLineEnd(line);
    // The marker is six characters long, and the first line that starts with it wins over any
    // other text.
    if (line.rfind("***** ", 0) == 0) return line.substr(6);
    if (!line.empty()) last = line;
  }
  return last.empty() ? "the unpacker gave no reason" : last;
}

DiskSurvey surveyDisks(const std::string& sourceDir, int diskCount, const std::string& unpacker) {
  DiskSurvey survey;
  for (int number = 1; number <= diskCount; ++number) {
    Disk disk;
    disk.name = diskFileName(number);
    const std::string drivePath = joinDrivePath(sourceDir, disk.name);
    disk.hostPath = hostPathFor(drivePath).value_or(drivePath);
    survey.error = surveyDisk(disk, drivePath, unpacker);
    // Disks surveyed before the failure stay in the result, so callers must check the error first.
    if (!survey.error.empty()) return survey;
    survey.disks.push_back(disk);
  }
  return survey;
}

}  // namespace qrz::setup2

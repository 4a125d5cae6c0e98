// Drive paths as setup hands them over ("c:\qrz", "c:" for a root, "A:\"
// for a floppy source), joined with a name and taken to the host.
#pragma once

#include <optional>
#include <string>

namespace qrz::setup2 {

// `directory`, a backslash unless it ends in one already, and `name`.
std::string joinDrivePath(const std::string& directory, const std::string& name);

// The host path through the drive map; none for a text without a mapped
// drive letter.
std::optional<std::string> hostPathFor(const std::string& drivePath);

// The host path of a folder to write files into, by the rule of every write
// of setup's: with its symbolic links resolved, and none when a link leads
// it out of its drive, or it is or passes through a link that leads nowhere.
std::optional<std::string> writableFolderHostPathFor(const std::string& folder);

// Makes the directory and every missing parent; true when it exists
// afterwards.
bool makeDirectories(const std::string& drivePath);

}  // namespace qrz::setup2

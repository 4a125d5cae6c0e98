// Directory entries of the home and user directory dialogs: the check of a
// full path on a fixed or remote drive, and the creation of a directory
// with its missing parents (also used by the configuration writer).
#pragma once

#include <string>

namespace qrz {

// Checks a directory entry and, when it is a full path on a fixed or
// remote drive, removes its trailing backslashes; shows its own messages.
bool validateFullPath(std::string& directory);

// The drive named by the first three characters of `path` is a fixed disk
// or a network drive.
bool isFixedOrRemoteDrive(const std::string& path);

// The directory exists or was made, with its missing parents first. A
// refusal for want of access shows "EACCES: %s" (once more for each
// directory below the refused one); any other failure is silent.
bool ensureDirectory(const std::string& path);

// The path without its last component; a top-level directory gives the
// bare drive ("c:\qrz" gives "c:").
std::string parentDirectory(const std::string& path);

// userDir from the registry value USERDIR, else homeDir\g1; true when the
// registry supplied it.
bool loadDefaultUserDir();

}  // namespace qrz

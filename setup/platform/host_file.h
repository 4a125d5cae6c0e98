// Whole files on host paths, for reading. Only a regular file counts: a
// folder, a FIFO or a device reads as missing and is never waited on. Only
// the platform layer uses these.
#pragma once

#include <optional>
#include <string>

namespace qrz::platform {

// The bytes of a regular file, or none when it cannot be read (missing,
// not a regular file, no permission). When something is there that cannot
// be read, `fault` (if given) says why; it stays empty for a missing file.
std::optional<std::string> readHostFile(const std::string& hostPath, std::string* fault = nullptr);

// Whether the host path names a regular file that opens for reading.
bool regularFileOpens(const std::string& hostPath);

}  // namespace qrz::platform

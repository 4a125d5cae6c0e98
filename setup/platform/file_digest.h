// The SHA-256 digest of a file, which a kit's KIT.SUM lists for each disk
// and program: qrzkit writes it, the second stage checks a kit's disks
// against it before it installs anything. The digest is the system's own
// (libcrypto on Linux, the CNG hash functions on Windows); this layer only
// reads the file into it.
#pragma once

#include <optional>
#include <string>

namespace qrz::platform {

// 64 lower-case hexadecimal digits, as sha256sum prints them.
using Sha256Hex = std::string;

// The digest of the file at a drive path; none when it is no regular file
// that can be read (missing, a folder, a FIFO or device, no permission,
// a read that fails). A FIFO or device is never waited on.
std::optional<Sha256Hex> fileSha256(const std::string& drivePath) noexcept;

// The same for a host path, for a tool that works on host folders.
std::optional<Sha256Hex> hostFileSha256(const std::string& hostPath) noexcept;

}  // namespace qrz::platform

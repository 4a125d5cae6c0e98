// Whole-file transfers on host paths and descriptors, retried over short
// transfers and interruptions. Only the platform layer uses these.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qrz::platform {

// The bytes of a regular file, or none when it cannot be read (missing,
// a directory, no permission).
std::optional<std::string> readHostFile(const std::string& hostPath);

// Reads from an open descriptor to its end.
std::optional<std::string> readDescriptor(int fd);

// Writes every byte; false on any error.
bool writeDescriptor(int fd, std::string_view bytes);

}  // namespace qrz::platform

// A private folder for a fuzz target that must hand its input to code that
// reads files, and the writing of the input there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace qrz::fuzz {

// Made once per process, below $TMPDIR or /tmp, and removed at a normal
// exit (kept after a crash, with the input's file in it).
const std::string& scratchFolder();

void writeHostFile(const std::string& path, const std::uint8_t* data, std::size_t size);

}  // namespace qrz::fuzz

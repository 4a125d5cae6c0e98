// Copying texts into the caller's fixed-capacity buffers, as the Windows
// functions fill them.
#pragma once

#include <cstddef>
#include <string_view>

namespace qrz::platform {

// Copies as much of `text` as fits with its NUL into a buffer of `capacity`
// bytes and returns the characters copied; capacity 0 leaves it untouched.
std::size_t copyCut(std::string_view text, char* buffer, std::size_t capacity);

}  // namespace qrz::platform

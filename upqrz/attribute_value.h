// The value after "-attr": a number with automatic base (0x.. hexadecimal,
// 0.. octal, else decimal), leading blanks and one sign allowed, that must
// use the whole argument and lie in 0..255.
#pragma once

#include <optional>

namespace qrz {

std::optional<int> parseAttributeValue(const char* text);

}  // namespace qrz

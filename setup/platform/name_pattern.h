// Windows name patterns: "*" stands for any run of characters, "?" for
// one; letters match without regard to ASCII case.
#pragma once

#include <string_view>

namespace qrz::platform {

bool hasPatternCharacters(std::string_view text);
bool matchesPattern(std::string_view name, std::string_view pattern);

}  // namespace qrz::platform

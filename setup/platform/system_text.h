// Texts as the system reads them: single bytes, blanks (space and tab)
// around names and values that do not count, letters compared without
// regard to ASCII case, and lines ended by CR LF, LF or CR alone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qrz::platform {

std::string_view trimBlanks(std::string_view text);

bool sameLetter(char a, char b);
bool sameIgnoringCase(std::string_view a, std::string_view b);
std::string lowerCase(std::string text);

// The lines of a text without their line ends; a last line without one
// counts as well.
std::vector<std::string_view> splitLines(std::string_view text);

// "X:" at the start, X an ASCII letter.
bool startsWithDriveLetter(std::string_view path);
// "X:\", the root of a drive, at the start.
bool startsWithDriveRoot(std::string_view path);
bool isPathSeparator(char c);

}  // namespace qrz::platform

// A new file on Windows, made exclusively (never over an entry of that
// name, nor through a link of that name), open in binary mode, that the
// interrupt clean-up can remove while it is still open.
#pragma once

#include <string>

namespace qrz::windows {

// A C run-time file open for writing, or -1 (errno EEXIST when the name is
// taken).
int createNewFile(const std::string& path);

// Letters for a temporary name that another run is unlikely to choose at
// the same moment.
void fillRandomLetters(char* letters, int count);

}  // namespace qrz::windows

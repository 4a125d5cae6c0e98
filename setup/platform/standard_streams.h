// Standard output and standard error for a program that may have none of
// its own: a Windows GUI program is started without them unless its
// starter redirected them.
#pragma once

namespace qrz::platform {

// Gives the program the streams of the console it was started from, when
// it has none of its own and there is such a console; a stream that was
// redirected (a file, a pipe) stays as it is.
void attachStandardStreams() noexcept;

}  // namespace qrz::platform

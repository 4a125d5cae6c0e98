#include "platform/standard_streams.h"

namespace qrz::platform {

// A Linux program always has the streams its starter gave it.
void attachStandardStreams() noexcept {}

}  // namespace qrz::platform

// The two-row progress display of an extraction: the overall percentage and
// bar on the first row, the member's name and percentage on the second.
#pragma once

#include <cstdint>

#include "progress_bar.h"
#include "transfer_buffers.h"
#include "unpack_session.h"

namespace qrz {

inline constexpr int kMemberPercentColumn = 15;
inline constexpr int kProgressBarColumn = 5;

void startProgress(UnpackSession& session, std::uint32_t total);
void startMemberLine(UnpackSession& session, const char* name);
void startMemberCount(UnpackSession& session, std::uint32_t size);
void endProgress(UnpackSession& session);

// Brings memberCount and overallCount up to date with the bytes the sink
// has taken since the last percentage change.
void settleProgressCounts(UnpackSession& session);

// Slow path of the sink, taken when a percentage may change.
void progressEvent(UnpackSession& session);

// The byte sink of the expander: buffers the byte, then counts it.
inline void putOutputByte(UnpackSession& session, std::uint8_t byte) {
  storeOutputByte(session, byte);
  if (--session.progressCountdown == 0) progressEvent(session);
}

// The same for a run of bytes: each piece up to the next possible change
// of a percentage is stored and then counted, so the display changes at the
// same bytes as it does one byte at a time.
inline void putOutputBytes(UnpackSession& session, const std::uint8_t* bytes, std::size_t count) {
  while (count > 0) {
    const std::size_t piece = count < session.progressCountdown ? count : session.progressCountdown;
    storeOutputBytes(session, bytes, piece);
    bytes += piece;
    count -= piece;
    session.progressCountdown -= static_cast<std::uint32_t>(piece);
    if (session.progressCountdown == 0) progressEvent(session);
  }
}

}  // namespace qrz

// Transfer buffers between the archive, the expander and the extracted file,
// and the exact reads and writes with their error exits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "unpack_session.h"

namespace qrz {

inline constexpr std::uint16_t kLargestTransferBuffer = 0xFFE0;  // 65504
inline constexpr std::uint16_t kSmallestTransferBuffer = 16;

// Where transfer buffers come from; replaceable so that a run with little
// memory can be reproduced.
using BufferAllocator = void* (*)(std::size_t size);
void setBufferAllocator(BufferAllocator allocator);  // nullptr: the heap

// The largest buffer among 65504, 32768, 16384, ... 16 bytes that can be
// reserved; its size goes to `size`. "Out of memory" below 16 bytes.
std::uint8_t* allocateTransferBuffer(std::uint16_t& size);

// Reads exactly `count` bytes of the archive, or ends with "Read error".
void readExactly(UnpackSession& session, void* buffer, std::size_t count);

// Writes exactly `count` bytes to the output file; otherwise the run ends
// with "Write error" (and the partial file goes with it, see fatalError).
void writeExactly(UnpackSession& session, const void* buffer, std::size_t count);

// Refills the input buffer from the archive's position. Answers true at the
// end of the archive; the buffer is then empty, so nothing of an earlier
// member can be handed out again.
bool fillInputBuffer(UnpackSession& session);

// Sets the input to the archive's byte `offset`, where a member's stream
// begins; false when the archive cannot seek there. Bytes already read that
// hold the offset are handed out again, so that a run of small members
// costs no seek and no read each.
bool seekInput(UnpackSession& session, std::uint32_t offset);

// The byte source of the expander: the next archive byte, or -1 at the end.
inline int nextInputByte(UnpackSession& session) {
  if (session.inputPosition == session.inputCount) {
    if (session.inputEnd || fillInputBuffer(session)) return -1;
  }
  return session.inputBuffer[session.inputPosition++];
}

// The same source a block at a time, for a reader that takes bytes ahead
// of need: sets [begin, end) to the rest of the input buffer, refilled when
// it is empty, and marks it all handed out; false at the end of the archive.
inline bool nextInputBlock(UnpackSession& session, const std::uint8_t*& begin, const std::uint8_t*& end) {
  if (session.inputPosition == session.inputCount) {
    if (session.inputEnd || fillInputBuffer(session)) return false;
  }
  begin = session.inputBuffer + session.inputPosition;
  end = session.inputBuffer + session.inputCount;
  session.inputPosition = session.inputCount;
  return true;
}

// Buffers one byte for the output file, writing the buffer out when full.
inline void storeOutputByte(UnpackSession& session, std::uint8_t byte) {
  if (session.outputFill == session.outputSize) {
    writeExactly(session, session.outputBuffer, session.outputFill);
    session.outputFill = 0;
  }
  session.outputBuffer[session.outputFill++] = byte;
}

// Every run handed to storeOutputBytes may be read this many bytes deep,
// however short it is.
inline constexpr std::size_t kShortRunCopy = 16;

// Buffers a run of bytes, as storeOutputByte does one at a time. A short
// run is moved with one fixed-size copy while the buffer has that much
// room; the bytes past the run are overwritten later and never written out.
inline void storeOutputBytes(UnpackSession& session, const std::uint8_t* bytes, std::size_t count) {
  const std::size_t room = static_cast<std::size_t>(session.outputSize - session.outputFill);
  if (count <= kShortRunCopy && room >= kShortRunCopy) {
    std::memcpy(session.outputBuffer + session.outputFill, bytes, kShortRunCopy);
    session.outputFill = static_cast<std::uint16_t>(session.outputFill + count);
    return;
  }
  while (count > 0) {
    if (session.outputFill == session.outputSize) {
      writeExactly(session, session.outputBuffer, session.outputFill);
      session.outputFill = 0;
    }
    std::size_t room = session.outputSize - session.outputFill;
    std::size_t piece = count < room ? count : room;
    std::memcpy(session.outputBuffer + session.outputFill, bytes, piece);
    session.outputFill = static_cast<std::uint16_t>(session.outputFill + piece);
    bytes += piece;
    count -= piece;
  }
}

// Writes what waits in the output buffer.
void flushOutputBuffer(UnpackSession& session);

}  // namespace qrz

/*
 * Moves archive bytes into the input buffer and buffered output to the extracted file, ending the
 * run through fatalError when a read or write fails. The input buffer is a window on the archive:
 * it holds inputCount bytes from offset inputStart, and inputPosition is the next one to hand out.
 * fillInputBuffer slides the window forward and seekInput places it.
 */
#include "transfer_buffers.h"

#include <cstdlib>

#include "fatal_error.h"

namespace qrz {
namespace {

void* heapAllocate(std::size_t size) { return std::malloc(size); }

BufferAllocator bufferAllocator = heapAllocate;

}  // namespace

void setBufferAllocator(BufferAllocator allocator) {
  bufferAllocator = allocator ? allocator : heapAllocate;
}

std::uint8_t* allocateTransferBuffer(std::uint16_t& size) {
  std::size_t tried = kLargestTransferBuffer;
  while (tried >= kSmallestTransferBuffer) {
    if (void* buffer = bufferAllocator(tried)) {
      size = static_cast<std::uint16_t>(tried);
      return static_cast<std::uint8_t*>(buffer);
    }
    // After 65504 comes 32768: halve from the next power of two down.
    tried = tried == kLargestTransferBuffer ? 32768 : tried / 2;
  }
  fatalError("Out of memory");
}

void readExactly(UnpackSession& session, void* buffer, std::size_t count) {
  long got = dos::readFile(session.archiveHandle, buffer, count);
  // A short read counts as an error too, unlike in fillInputBuffer.
  if (got < 0 || static_cast<std::size_t>(got) != count) {
    fatalError("Read error in '%s'", session.archiveName.c_str());
  }
}

void writeExactly(UnpackSession& session, const void* buffer, std::size_t count) {
  long put = dos::writeFile(session.outputHandle, buffer, count);
  if (put < 0 || static_cast<std::size_t>(put) != count) {
    fatalError("Write error in '%s'", session.outputName.c_str());
  }
}

bool fillInputBuffer(UnpackSession& session) {
  if (session.inputEnd) return true;
  // Uses the old count, so it must come before the new read replaces it.
  session.inputStart += session.inputCount;  // reads follow one another
  long got = dos::readFile(session.archiveHandle, session.inputBuffer, session.inputSize);
  if (got < 0) fatalError("Read error in '%s'", session.archiveName.c_str());
  session.inputPosition = 0;
  session.inputCount = static_cast<std::uint16_t>(got);
  // Only a read of 0 bytes marks the end; a partly filled buffer is normal.
  if (got == 0) session.inputEnd = true;
  return session.inputEnd;
}

bool seekInput(UnpackSession& session, std::uint32_t offset) {
  session.inputEnd = false;
  // With start 1000 and count 500, offset 1499 gives position 499, while 1500 needs a seek. The
  // file position stays behind the window, so the next refill still follows on.
  if (offset >= session.inputStart && offset - session.inputStart < session.inputCount) {
    session.inputPosition = static_cast<std::uint16_t>(offset - session.inputStart);
    return true;
  }
  if (!dos::seekTo(session.archiveHandle, offset)) return false;
  session.inputStart = offset;
  // Cleared so that fillInputBuffer adds nothing to the new inputStart. An offset at the archive's
  // end still answers true, with inputEnd set and the buffer empty.
  session.inputCount = 0;
  fillInputBuffer(session);
  return true;
}

void flushOutputBuffer(UnpackSession& session) {
  if (session.outputFill > 0) writeExactly(session, session.outputBuffer, session.outputFill);
  session.outputFill = 0;
}

}  // namespace qrz

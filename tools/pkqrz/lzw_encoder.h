// The LZW producer of pkqrz: turns one member's bytes into the code stream
// that expandStream (upqrz/expander.h) reads back. Nothing here touches a
// file or knows the archive layout.
//
// The producer rule, as followed here:
// - codes of 9 to 14 bits, most significant bit first, the last byte padded
//   with zero bits; 256 = clear, 257 = end, 258 and up table entries;
// - the stream starts with a byte code, and so does every stretch after a
//   clear code;
// - the producer adds its entry after each code and widens when its own next
//   free code reaches 512, 1024, 2048, 4096 or 8192; it adds entries up to
//   16382 and then none;
// - before the end code and before a clear code it also counts the entry the
//   decoder makes on reading the code before it (an entry the producer never
//   makes), so that both sides read the end or clear code at the same width;
// - no code stands for a string of more than 4000 bytes, the decoder's stack.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace qrz::pk {

// When the producer starts a fresh table with a clear code.
enum class ClearPolicy {
  never,        // the table stays frozen once full
  whenFull,     // a clear code as soon as the table is full
  onRatioDrop,  // once full, a clear code when the compression ratio falls
};

struct EncoderOptions {
  ClearPolicy clearPolicy = ClearPolicy::onRatioDrop;
  // For tests: a clear code after every so many codes (0: none).
  std::size_t clearEveryCodes = 0;
  // Choose among the prefixes of the longest match the one after which the
  // following matches end furthest (flexible parsing); off: plain greedy LZW.
  bool lookAhead = true;
  // For tests: the look-ahead walks the match after every prefix it weighs,
  // also where its filter of the table's short strings shows that the prefix
  // cannot win; the stream is the same.
  bool walkEveryPrefix = false;
  // Pack each stream also with more prefixes, further ahead and with
  // earlier ratio checks, and keep the smallest (pkqrz -9): three to four
  // times the time for up to about 1 % less output.
  bool tight = false;
  // Input longer than this is coded in parts of this size, on as many
  // threads as there are cores: each part starts with a fresh table after
  // a clear code (0: one part). Parts are read, coded and written a few at
  // a time, so the memory a member takes depends on the cores, not on its
  // size.
  std::size_t partSize = std::size_t{4} << 20;
  // Told the size of each part of a long input once it is coded, for a
  // progress display: on the thread that coded it, one call at a time.
  std::function<void(std::size_t)> partCoded;
};

// What a stream holds, as the producer counts it.
struct StreamFacts {
  std::size_t dataCodes = 0;   // codes other than clear and end
  std::size_t clearCodes = 0;
  int widestCode = 0;          // widest code width written
  bool tableFilled = false;    // the table reached 16383 at least once
};

struct EncodedStream : StreamFacts {
  std::vector<std::uint8_t> bytes;  // empty for empty input: it has no stream
};

// Encodes `size` bytes at `data`. Empty input yields no bytes, since a code
// stream always stands for at least one byte.
EncodedStream encodeStream(const std::uint8_t* data, std::size_t size,
                           const EncoderOptions& options = {});

inline EncodedStream encodeStream(const std::vector<std::uint8_t>& data,
                                  const EncoderOptions& options = {}) {
  return encodeStream(data.data(), data.size(), options);
}

// Where a streamed input comes from and where its code stream goes.
struct StreamEnds {
  // Puts up to `room` bytes of input at `buffer` and says how many: 0 at
  // the end of the input, -1 when it cannot be read (the caller knows why).
  std::function<std::ptrdiff_t(std::uint8_t* buffer, std::size_t room)> read;
  // Takes the next `count` bytes of the stream; false when they cannot be
  // written (the caller knows why).
  std::function<bool(const std::uint8_t* bytes, std::size_t count)> write;
};

enum class StreamOutcome { done, readFailed, writeFailed, outOfMemory };

struct StreamedMember : StreamFacts {
  StreamOutcome outcome = StreamOutcome::done;
  std::uint64_t inputBytes = 0;   // read when it ended
  std::uint64_t streamBytes = 0;  // written; 0 for empty input
};

// Encodes the input that `ends.read` yields into `ends.write`, reading
// ahead only as far as the threads coding its parts need, and writing each
// part's codes as soon as it and the parts before it are coded. The stream
// is the one encodeStream makes of the same bytes.
StreamedMember encodeStreamed(const StreamEnds& ends, const EncoderOptions& options = {});

}  // namespace qrz::pk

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
  // Pack each stream also with more prefixes, further ahead and with
  // earlier ratio checks, and keep the smallest (pkqrz -9): three to four
  // times the time for up to about 1 % less output.
  bool tight = false;
  // Input longer than this is coded in parts of this size, on as many
  // threads as there are cores: each part starts with a fresh table after
  // a clear code (0: one part). A part's first table costs about as much as
  // one more clear code of the ratio checks, so 4 MB parts cost nothing
  // measurable.
  std::size_t partSize = std::size_t{4} << 20;
  // Told the size of each part of a long input once it is coded, for a
  // progress display: on the thread that coded it, one call at a time.
  std::function<void(std::size_t)> partCoded;
};

struct EncodedStream {
  std::vector<std::uint8_t> bytes;  // empty for empty input: it has no stream
  std::size_t dataCodes = 0;        // codes other than clear and end
  std::size_t clearCodes = 0;
  int widestCode = 0;               // widest code width written
  bool tableFilled = false;         // the table reached 16383 at least once
};

// Encodes `size` bytes at `data`. Empty input yields no bytes, since a code
// stream always stands for at least one byte.
EncodedStream encodeStream(const std::uint8_t* data, std::size_t size,
                           const EncoderOptions& options = {});

inline EncodedStream encodeStream(const std::vector<std::uint8_t>& data,
                                  const EncoderOptions& options = {}) {
  return encodeStream(data.data(), data.size(), options);
}

}  // namespace qrz::pk

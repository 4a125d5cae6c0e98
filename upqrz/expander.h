// LZW expansion of one member's code stream: codes of 9 to 14
// bits, most significant bit first, 256 = clear, 257 = end, 258 and up table
// entries. Knows nothing of files: bytes come from a source and go to a sink.
//
// Format notes:
// - The accumulator is refilled a byte at a time while it holds 24 bits or
//   fewer, so up to three bytes past the end code are read but never used.
// - The decoder is one table entry behind the producer: it widens when its
//   own nextCode becomes codeLimit - 1 (511, 1023, 2047, 4095, 8191).
// - Once nextCode reaches 16383 the table is frozen until a clear code.
// - The code after the start or a clear is sent as a byte with no entry.
// - A code of nextCode or more stands for the previous string followed by its
//   own first byte (a run of one byte makes such codes).
//
// Two behaviours differ from the original decoder, on purpose:
// - The tables are zero-filled at the start of every member, so a damaged
//   stream that refers to an entry never made in this member reads zeros:
//   a member always expands to the same bytes, whatever came before it.
// - A code that needs bits beyond the end of the input ends the member with
//   kExpandTruncated instead of decoding the FF bytes of end of file for
//   ever; the look-ahead bytes past the end are still allowed.
//
// Speed: besides the prefix/suffix chains of the format, the decoder keeps
// the recent output (`history`) and, per code, where its string last
// appeared there and how long it is. A string still in the history is
// copied forward from there instead of being unwound byte by byte through
// the chain; the chains stay the truth for strings no longer there. A
// damaged stream (a code beyond nextCode, or a stretch that starts with a
// table code) can make the copies differ from what the chains say, so from
// there on the member is expanded by the plain chain walk, exactly as the
// format describes it. A source that lends its input in blocks
// (expander_code_reader.h) is read through a 64-bit accumulator, a load of
// 8 bytes for several codes; the strings are placed in the history back to
// back and handed to the sink in batches of about kSendBatch bytes, and
// always before expandStream returns. The loop over the codes has one copy
// per code width and one for the full table, calls nothing (it leaves to
// its caller whatever needs a call) and writes per code only the string,
// its new place and the new entry's place and prefix; suffixes are taken
// from the history when it moves (HistoryExpansion).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "expander_code_reader.h"

namespace qrz {

// Fixed by the format.
inline constexpr std::size_t kTableEntries = 16411;     // prefixTable, suffixTable
inline constexpr std::size_t kDecodeStackSize = 4000;   // the longest string
inline constexpr std::uint32_t kClearCode = 256;
inline constexpr std::uint32_t kEndCode = 257;
inline constexpr std::uint32_t kFirstFreeCode = 258;
inline constexpr std::uint32_t kLastTableCode = 16382;  // last entry ever made
inline constexpr std::uint32_t kFrozenCode = 16383;     // nextCode of a full table
inline constexpr int kMinCodeWidth = 9;
inline constexpr int kMaxCodeWidth = 14;

// Choices of this decoder.
inline constexpr std::size_t kStringSlots = 16384;       // codes 0..16383
inline constexpr std::size_t kHistoryReach = 1u << 16;   // output kept when the history moves
inline constexpr std::size_t kCopyChunk = 16;            // bytes moved at once, >= kRunReadable
inline constexpr std::size_t kSendBatch = 1u << 14;      // output given to the sink at once, about
// The recent output lies in one straight buffer; when it nears the end, its
// last kHistoryReach bytes move to the front. The slack after the rebase
// point holds the longest string and the junk of a chunked copy.
inline constexpr std::size_t kHistorySize = 1u << 18;
inline constexpr std::size_t kHistoryRebaseAt = kHistorySize - kDecodeStackSize - 4 * kCopyChunk;
// Where a code's string was last placed in the history and its length, in
// one word, so that a code costs one table read: the start in the low
// kLengthShift bits, the length above them.
inline constexpr int kLengthShift = 19;
inline constexpr std::uint32_t kStartMask = (1u << kLengthShift) - 1;
inline constexpr std::uint32_t kFarAway = kStartMask;  // a start no longer in history
static_assert(kHistorySize < kFarAway && ((kDecodeStackSize + 1) >> (32 - kLengthShift)) == 0,
              "a start and a length share a word");
inline constexpr std::uint32_t stringPlaceOf(std::uint32_t start, std::uint32_t length) {
  return length << kLengthShift | start;
}
// The length the clear and the end code are given: longer than any string,
// so that the one test for an overlong string also finds them.
inline constexpr std::uint32_t kNoStringLength = (1u << (32 - kLengthShift)) - 1;
static_assert(kNoStringLength > kDecodeStackSize + 1);

// The history, the string places and the chains lie in one block, at fixed
// offsets from its start, so that the expander's loop reaches all four from
// one address.
inline constexpr std::size_t kPlaceOffset = kHistorySize;
inline constexpr std::size_t kPrefixOffset = kPlaceOffset + kStringSlots * sizeof(std::uint32_t);
inline constexpr std::size_t kSuffixOffset = kPrefixOffset + (kTableEntries * sizeof(std::uint16_t) + 63) / 64 * 64;
inline constexpr std::size_t kTablesBlockSize = kSuffixOffset + (kTableEntries + 63) / 64 * 64;

struct ExpansionTables {
  std::uint16_t* prefixTable = nullptr;  // code of the string without its last byte
  std::uint8_t* suffixTable = nullptr;   // last byte of the string
  std::uint8_t* decodeStack = nullptr;   // a string, last byte first
  // The speed-up: the recent output, at the start of the block that also
  // holds, at kPlaceOffset, where in it each code's string was last sent
  // with its length (stringPlaceOf), and the two tables above.
  std::uint8_t* history = nullptr;
};

// Reserves whatever is not reserved yet (decodeStack only when asked for;
// the block of the other tables always). On failure everything reserved by
// this call is released again and the result is false ("Out of memory").
bool reserveExpansionTables(ExpansionTables& tables, bool withStack);
void releaseExpansionTables(ExpansionTables& tables);

// A sink that takes runs may read kRunReadable bytes from the start of any
// run, however short the run (say, one fixed-size copy); the bytes past the
// run are not output.
inline constexpr std::size_t kRunReadable = 16;
static_assert(kHistorySize - kHistoryRebaseAt >= kDecodeStackSize + kRunReadable + kCopyChunk,
              "the history keeps room for a string, a chunked copy and a run read");

// Results of expandStream.
inline constexpr int kExpandDone = 0;        // end code met
inline constexpr int kExpandOverflow = -1;   // a string would pass 4000 bytes
inline constexpr int kExpandTruncated = -2;  // a code lies past the end of input

namespace detail {

// The decoder state of one member.
struct DecoderState {
  std::uint32_t nextCode = kFirstFreeCode;  // next free table code, at most 16383
  int codeWidth = kMinCodeWidth;            // width of the next code, 9..14
  std::uint32_t codeLimit = 1u << kMinCodeWidth;
  std::uint32_t widenAt = (1u << kMinCodeWidth) - 1;  // codeLimit - 1; 0 at 14 bits
  std::uint32_t previous = 0;               // the code read before the current one
  std::uint8_t firstByte = 0;               // first byte of the string decoded last

  void reset() {
    nextCode = kFirstFreeCode;
    codeWidth = kMinCodeWidth;
    codeLimit = 1u << kMinCodeWidth;
    widenAt = codeLimit - 1;
  }

  // The width rule: widen when nextCode becomes codeLimit - 1, one entry
  // before the producer's limit, since the producer is one entry ahead; not
  // past 14 bits.
  void advance() {
    if (++nextCode != widenAt) return;
    ++codeWidth;
    codeLimit <<= 1;
    widenAt = codeWidth == kMaxCodeWidth ? 0 : codeLimit - 1;
  }
};

// Copies a string of `count` bytes (1..4000) that lies wholly before `to`
// in the history from `from` to `to`, kCopyChunk bytes at a time. A string
// of one chunk or less (most of them) is one load and one store; the chunk
// is read whole before it is written, so a string that ends just before
// `to` still copies right. Junk may be written up to kCopyChunk - 1 bytes
// past the end, where no output has been placed yet. (A longer string lies
// at least its own length back, so its chunks never overlap.)
inline void copyString(std::uint8_t* history, std::size_t from, std::size_t to, std::uint32_t count) {
  std::uint8_t* const out = history + to;
  const std::uint8_t* const in = history + from;
  std::uint8_t chunk[kCopyChunk];
  std::memcpy(chunk, in, kCopyChunk);
  std::memcpy(out, chunk, kCopyChunk);
  for (std::uint32_t done = kCopyChunk; done < count; done += kCopyChunk) {
    std::memcpy(chunk, in + done, kCopyChunk);
    std::memcpy(out + done, chunk, kCopyChunk);
  }
}

}  // namespace detail

// Stores the string of `code` into decodeStack from `depth` on, last byte
// first. Returns the new depth, or 0 when a byte would go past the 4000th.
inline std::size_t unwindString(const ExpansionTables& tables, std::uint32_t code,
                                std::size_t depth) {
  std::uint8_t* const stack = tables.decodeStack;
  while (code >= kFirstFreeCode) {
    if (depth == kDecodeStackSize) return 0;
    stack[depth++] = tables.suffixTable[code];
    code = tables.prefixTable[code];
  }
  if (depth == kDecodeStackSize) return 0;
  stack[depth++] = static_cast<std::uint8_t>(code);
  return depth;
}

namespace detail {

// A sink may, besides single bytes, take a run of bytes at once
// (void(const std::uint8_t*, std::size_t)); then strings go to it whole,
// still in order. A sink of single bytes gets one call per byte.
template <class Sink>
inline constexpr bool kTakesRuns = std::is_invocable_v<Sink&, const std::uint8_t*, std::size_t>;

template <class Sink>
inline void sendByte(Sink& sink, std::uint8_t b) {
  if constexpr (kTakesRuns<Sink>) {
    const std::uint8_t run[kRunReadable] = {b};  // readable as far as promised
    sink(run, std::size_t{1});
  } else {
    sink(b);
  }
}

template <class Sink>
inline void sendRun(Sink& sink, const std::uint8_t* bytes, std::size_t count) {
  if constexpr (kTakesRuns<Sink>) {
    sink(bytes, count);
  } else {
    for (std::size_t i = 0; i < count; ++i) sink(bytes[i]);
  }
}

// expandStream from its string step on, with the chains alone: used for
// the rest of a member once the stream proved damaged. `code` is the code
// just read; the state holds the previous code and first byte. The reader
// and the state come as copies, so that the main loop's own can stay in
// registers.
template <class Reader, class Sink>
int expandByChains(ExpansionTables& tables, Reader reader, Sink& sink, DecoderState state,
                   std::uint32_t code) {
  std::uint8_t* const stack = tables.decodeStack;
  for (;;) {
    if (code == kEndCode) return kExpandDone;
    if (code == kClearCode) {  // reset, then the first code again
      state.reset();
      const int first = reader.readCode(state.codeWidth);
      if (first < 0) return kExpandTruncated;
      state.previous = static_cast<std::uint32_t>(first);
      state.firstByte = static_cast<std::uint8_t>(first);
      sendByte(sink, state.firstByte);
    } else {
      std::size_t depth;
      if (code < state.nextCode) {
        depth = unwindString(tables, code, 0);
      } else {  // the previous string plus its own first byte, beneath it
        stack[0] = state.firstByte;
        depth = unwindString(tables, state.previous, 1);
      }
      if (depth == 0) return kExpandOverflow;  // nothing of this string sent
      state.firstByte = stack[depth - 1];
      while (depth > 0) sendByte(sink, stack[--depth]);
      if (state.nextCode <= kLastTableCode) {
        tables.prefixTable[state.nextCode] = static_cast<std::uint16_t>(state.previous);
        tables.suffixTable[state.nextCode] = state.firstByte;
        state.advance();
      }
      state.previous = code;
    }
    const int next = reader.readCode(state.codeWidth);
    if (next < 0) return kExpandTruncated;
    code = static_cast<std::uint32_t>(next);
  }
}

}  // namespace detail

namespace detail {

// The tables of the block, at their offsets from its start.
inline std::uint32_t* placesIn(std::uint8_t* block) {
  return reinterpret_cast<std::uint32_t*>(block + kPlaceOffset);
}
inline std::uint8_t* suffixesIn(std::uint8_t* block) { return block + kSuffixOffset; }

// The fast loop writes no suffixes: an entry's last byte lies in the
// history for as long as its string does. This copies it into the chains
// for every code whose place is in the history, and runs before any string
// leaves it (the history moving) and before the chains take over. So the
// chains read what the chain walk of the format would have written: for
// the entries of the table now, and for the codes above nextCode, whose
// entries a table before the last clear made (a damaged stream's chain walk
// can read them). A place is in the history only for an entry made in this
// member (expandStream marks every other one kFarAway), and is made again
// exactly when the chains' entry is; kFrozenCode never has one.
inline void settleSuffixes(std::uint8_t* block) {
  const std::uint32_t* const place = placesIn(block);
  std::uint8_t* const suffix = suffixesIn(block);
  for (std::uint32_t c = kFirstFreeCode; c < kFrozenCode; ++c) {
    const std::uint32_t start = place[c] & kStartMask;
    if (start != kFarAway) suffix[c] = block[start + (place[c] >> kLengthShift) - 1];
  }
}

// The loop of expandStream over history copies, for a sound stream, one
// copy of it per code width and one for the full table, so that the width
// and the point of the next change are constants of each copy. Each copy
// holds the state in local values and writes it back when it ends.
template <class Reader, class Sink>
class HistoryExpansion {
 public:
  HistoryExpansion(ExpansionTables& tables, Reader& reader, Sink& sink)
      : tables_(tables), block_(tables.history), reader_(reader), sink_(sink) {}

  int run() {
    std::uint32_t* const place = placesIn(block_);
    // The history starts with the 256 one-byte strings at 0..255, as if
    // sent, so that a byte code is copied like any other code.
    for (std::uint32_t c = 0; c < 256; ++c) {
      block_[c] = static_cast<std::uint8_t>(c);
      place[c] = stringPlaceOf(c, 1);
    }
    place[kClearCode] = place[kEndCode] = stringPlaceOf(0, kNoStringLength);
    // No entry of an earlier member is in the history (settleSuffixes).
    for (std::uint32_t c = kFirstFreeCode; c < kStringSlots; ++c) place[c] = kFarAway;
    placed_ = sent_ = 256;
    planNextDue();
    for (;;) {  // once per start or clear code
      const int read = reader_.readCode(kMinCodeWidth);
      if (read < 0) return finish(kExpandTruncated);
      const std::uint32_t code = static_cast<std::uint32_t>(read);
      makeRoom();
      if (code < 256) place[code] = stringPlaceOf(placed_, 1);
      block_[placed_++] = static_cast<std::uint8_t>(code);
      previous_ = code;
      previousLength_ = 1;
      nextCode_ = kFirstFreeCode;
      if (code >= kFirstFreeCode) {  // damaged: its chain is not the byte just sent
        sendPlaced();
        const int next = reader_.readCode(kMinCodeWidth);
        if (next < 0) return kExpandTruncated;
        damagedCode_ = static_cast<std::uint32_t>(next);
        return takeToChains(kMinCodeWidth);
      }
      const int outcome = runFromWidth<kMinCodeWidth>();
      if (outcome != kCleared) return outcome;
    }
  }

 private:
  // Outcomes of a copy of the loop besides those of expandStream.
  static constexpr int kWidened = 1;
  static constexpr int kFrozen = 2;
  static constexpr int kCleared = 3;
  static constexpr int kDamaged = 4;
  static constexpr int kDue = 5;         // the history must move, or a batch is due
  static constexpr int kNeedsInput = 6;  // the reader must call the source

  // The codes of one width, and of the wider ones after it; then of the
  // full table.
  template <int Width, bool Frozen = false>
  int runFromWidth() {
    for (;;) {
      const int outcome = runCodes<Width, Frozen>();
      switch (outcome) {
        case kDue:
          makeRoom();
          if (placed_ - sent_ >= kSendBatch) sendPlaced();
          break;
        case kNeedsInput:
          if (!reader_.refill(Width)) return finish(kExpandTruncated);
          break;
        case kWidened:
          if constexpr (Width < kMaxCodeWidth) return runFromWidth<Width + 1>();
          return outcome;  // never: the table fills at 14 bits
        case kFrozen:
          if constexpr (Width == kMaxCodeWidth && !Frozen) return runFromWidth<Width, true>();
          return outcome;  // never: a full table stays full
        case kDamaged:
          return takeToChains(Width);
        case kCleared:
          return outcome;
        default:  // the end, or an error
          return finish(outcome);
      }
    }
  }

  // Codes of `Width` bits until the width changes (kWidened), the table
  // fills (kFrozen), a clear code, the end, an error, a code beyond
  // nextCode (kDamaged, with that code in damagedCode_), or work the loop
  // leaves to its caller (kDue, kNeedsInput), so that it calls nothing and
  // its values can all stay in registers. `Frozen`: the table is full, and
  // no code makes an entry.
  template <int Width, bool Frozen>
  [[gnu::noinline]] int runCodes() {
    // Below 14 bits the width changes when nextCode becomes codeLimit - 1,
    // one entry before the producer's limit, since the producer is one
    // entry ahead; at 14 bits the table fills after entry 16382.
    constexpr std::uint32_t changeAt = Width < kMaxCodeWidth ? (1u << Width) - 1 : kFrozenCode;
    std::uint8_t* const history = block_;
    // The places and the chains by index from the block's start, so that
    // each access is one address off the block.
    std::uint32_t* const words = reinterpret_cast<std::uint32_t*>(block_);
    std::uint16_t* const halves = reinterpret_cast<std::uint16_t*>(block_);
    constexpr std::uint32_t kPlace = kPlaceOffset / sizeof(std::uint32_t);
    constexpr std::uint32_t kPrefix = kPrefixOffset / sizeof(std::uint16_t);
    Reader reader = reader_;
    std::uint32_t placed = placed_;
    std::size_t nextCode = Frozen ? kFrozenCode : nextCode_;  // a word, as it indexes
    std::uint32_t previous = previous_;
    std::uint32_t previousLength = previousLength_;
    int outcome;
    const std::uint32_t dueAt = dueAt_;
    for (;;) {
      if (placed >= dueAt) {
        outcome = kDue;
        break;
      }
      if (!reader.ready(Width)) {
        outcome = kNeedsInput;
        break;
      }
      const int read = reader.takeCode(Width);
      if (read < 0) {
        outcome = kExpandTruncated;
        break;
      }
      const std::uint32_t code = static_cast<std::uint32_t>(read);
      // The previous string always ends where this one starts, at `placed`.
      std::uint32_t stringLength;
      if (code < nextCode) {  // a byte code or a table entry
        const std::uint32_t known = words[kPlace + std::size_t{code}];
        stringLength = known >> kLengthShift;
        if (stringLength > kDecodeStackSize) {  // or the clear or the end code
          outcome = code == kEndCode ? kExpandDone : code == kClearCode ? kCleared : kExpandOverflow;
          break;
        }
        const std::uint32_t from = known & kStartMask;
        words[kPlace + std::size_t{code}] = (known & ~kStartMask) | placed;  // keep it near for its next use
        if (from != kFarAway) {
          // In the history, wholly before `placed`.
          copyString(history, from, placed, stringLength);
        } else {
          // No longer in the history: unwind the chain, and place the string.
          std::size_t depth = unwindString(tables_, code, 0);
          if (depth == 0) {
            outcome = kExpandOverflow;
            break;
          }
          stringLength = static_cast<std::uint32_t>(depth);  // the same, for a sound stream
          for (std::uint8_t* to = history + placed; depth > 0;) *to++ = tables_.decodeStack[--depth];
        }
      } else if (code == nextCode && !Frozen) {
        // The previous string, which ends where this one starts, and its own
        // first byte. (A full table makes no entry that a producer could
        // send before the decoder has it: there, the code is damaged, and
        // the chains say what it and the codes after it mean.)
        stringLength = previousLength + 1;
        if (stringLength > kDecodeStackSize) {
          outcome = kExpandOverflow;
          break;
        }
        copyString(history, placed - previousLength, placed, previousLength);
        history[placed + previousLength] = history[placed - previousLength];
      } else {  // beyond nextCode: damaged
        damagedCode_ = code;
        outcome = kDamaged;
        break;
      }
      const std::uint32_t previousStart = placed - previousLength;
      placed += stringLength;
      if constexpr (!Frozen) {
        // The new entry, the previous string plus this string's first byte,
        // lies in one piece at previousStart; its last byte goes into the
        // chains when they are settled.
        halves[kPrefix + nextCode] = static_cast<std::uint16_t>(previous);
        words[kPlace + nextCode] = stringPlaceOf(previousStart, previousLength + 1);
        previous = code;
        previousLength = stringLength;
        if (++nextCode == changeAt) {
          outcome = Width < kMaxCodeWidth ? kWidened : kFrozen;
          break;
        }
      } else {
        previous = code;
        previousLength = stringLength;
      }
    }
    reader_ = reader;
    placed_ = placed;
    nextCode_ = static_cast<std::uint32_t>(nextCode);
    previous_ = previous;
    previousLength_ = previousLength;
    return outcome;
  }

  // The rest of the member by the chains, from damagedCode_ on.
  int takeToChains(int width) {
    sendPlaced();
    settleSuffixes(block_);
    DecoderState state;
    state.nextCode = nextCode_;
    state.codeWidth = width;
    state.codeLimit = 1u << width;
    state.widenAt = width == kMaxCodeWidth ? 0 : (1u << width) - 1;
    state.previous = previous_;
    state.firstByte = block_[placed_ - previousLength_];
    return expandByChains(tables_, reader_, sink_, state, damagedCode_);
  }

  // The next `placed` at which either the history must move or a batch is
  // due, so that each code asks once.
  void planNextDue() {
    dueAt_ = std::min<std::uint32_t>(static_cast<std::uint32_t>(kHistoryRebaseAt), sent_ + kSendBatch);
  }

  // The bytes from `sent` to `placed` go to the sink, which gets them in
  // runs of up to kSendBatch bytes or so, and all of them before
  // expandStream returns.
  void sendPlaced() {
    if (placed_ != sent_) sendRun(sink_, block_ + sent_, placed_ - sent_);
    sent_ = placed_;
    planNextDue();
  }

  int finish(int result) {
    sendPlaced();
    return result;
  }

  // Keeps room for the next string: the last kHistoryReach bytes of output
  // move to the front of the buffer, and the starts of strings among them
  // move with them; every other start becomes kFarAway (and stays so:
  // kFarAway is never moved, however many times the history moves in a long
  // member).
  void makeRoom() {
    if (placed_ < kHistoryRebaseAt) return;
    sendPlaced();
    settleSuffixes(block_);
    std::uint32_t* const place = placesIn(block_);
    const std::uint32_t shift = placed_ - static_cast<std::uint32_t>(kHistoryReach);
    std::memmove(block_, block_ + shift, kHistoryReach);
    for (std::size_t c = 0; c < kStringSlots; ++c) {
      const std::uint32_t moved = (place[c] & kStartMask) - shift;  // wraps for starts before the shift
      place[c] = (place[c] & ~kStartMask) | (moved < kHistoryReach ? moved : kFarAway);
    }
    placed_ -= shift;
    sent_ = placed_;
    planNextDue();
  }

  ExpansionTables& tables_;
  std::uint8_t* const block_;  // the history, then the places and the chains
  Reader& reader_;
  Sink& sink_;
  std::uint32_t placed_ = 0;  // where the next byte goes in the history
  std::uint32_t sent_ = 0;    // the first byte not yet given to the sink
  std::uint32_t dueAt_ = 0;
  std::uint32_t nextCode_ = kFirstFreeCode;
  std::uint32_t previous_ = 0;        // the code read before the current one
  std::uint32_t previousLength_ = 1;  // the length of its string
  std::uint32_t damagedCode_ = 0;
};

}  // namespace detail

// Expands one code stream from `source` (int(): 0..255, or -1 at end of
// input) into `sink` (void(std::uint8_t)), one call per byte, in order; or,
// if the sink also takes runs (void(const std::uint8_t*, std::size_t)), in
// runs of bytes, still in order.
// Outcomes:
//   kExpandDone       the end code was read; every byte of the member sent;
//   kExpandOverflow   a string would have needed a 4001st byte of
//                     decodeStack; no byte of it was sent, the ones before were;
//   kExpandTruncated  a code needed bits beyond the end of the input; the
//                     bytes of the codes before it were sent.
// The tables must have been reserved with the stack; nothing is reserved here.
template <class Source, class Sink>
int expandStream(ExpansionTables& tables, Source&& source, Sink&& sink) {
  std::memset(tables.prefixTable, 0, kTableEntries * sizeof tables.prefixTable[0]);
  std::memset(tables.suffixTable, 0, kTableEntries * sizeof tables.suffixTable[0]);
  using Reader = detail::CodeReaderFor<std::remove_reference_t<Source>>;
  Reader reader(source);
  detail::HistoryExpansion<Reader, std::remove_reference_t<Sink>> expansion(tables, reader, sink);
  return expansion.run();
}

}  // namespace qrz

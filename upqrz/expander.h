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
// appeared there and how long it is. A string sent at most 64 KB ago is
// copied forward from there instead of being unwound byte by byte through
// the chain; the chain stays the truth for the rest. A damaged stream (a code
// beyond nextCode, or a stretch that starts with a table code) can make the
// copies differ from what the chains say, so from there on the member is
// expanded by the plain chain walk, exactly as the format describes it.
// A source that lends its input in blocks (expander_code_reader.h) is read
// through a 64-bit accumulator, a load of 8 bytes for several codes; the
// strings are placed in the history back to back and handed to the sink in
// batches of about kSendBatch bytes, and always before expandStream returns.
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
// An entry of the chains that no code names, for writes a full table makes.
inline constexpr std::uint32_t kSpareEntry = kStringSlots;
static_assert(kSpareEntry < kTableEntries);
inline constexpr std::size_t kHistoryReach = 1u << 16;   // strings copied from this far back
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

struct ExpansionTables {
  std::uint16_t* prefixTable = nullptr;  // code of the string without its last byte
  std::uint8_t* suffixTable = nullptr;   // last byte of the string
  std::uint8_t* decodeStack = nullptr;   // a string, last byte first
  // The speed-up: where in `history` each code's string was last sent with
  // its length (stringPlaceOf), and the recent output itself.
  std::uint32_t* stringPlace = nullptr;
  std::uint8_t* history = nullptr;
};

// Reserves whatever is not reserved yet (decodeStack only when asked for;
// the speed-up tables always). On failure everything reserved by this call
// is released again and the result is false ("Out of memory").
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

  // Step 9's width rule: widen when nextCode becomes codeLimit - 1, one entry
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
  detail::CodeReaderFor<std::remove_reference_t<Source>> reader(source);
  detail::DecoderState state;

  std::uint16_t* const prefix = tables.prefixTable;
  std::uint8_t* const suffix = tables.suffixTable;
  std::uint32_t* const place = tables.stringPlace;
  std::uint8_t* const history = tables.history;
  // The history starts with the 256 one-byte strings at 0..255, as if sent,
  // so that a byte code is copied like any other code. `placed` is where the
  // next byte goes; the bytes from `sent` to `placed` are still to go to the
  // sink, which gets them in runs of up to kSendBatch bytes or so, and all of
  // them before expandStream returns.
  for (std::uint32_t c = 0; c < 256; ++c) {
    history[c] = static_cast<std::uint8_t>(c);
    place[c] = stringPlaceOf(c, 1);
  }
  place[kClearCode] = place[kEndCode] = stringPlaceOf(0, kNoStringLength);
  std::uint32_t placed = 256;
  std::uint32_t sent = 256;
  // The next `placed` at which either the history must move or a batch is
  // due, so that each code asks once.
  std::uint32_t dueAt = 0;
  auto planNextDue = [&]() {
    dueAt = std::min<std::uint32_t>(static_cast<std::uint32_t>(kHistoryRebaseAt), sent + kSendBatch);
  };
  auto sendPlaced = [&]() {
    if (placed != sent) detail::sendRun(sink, history + sent, placed - sent);
    sent = placed;
    planNextDue();
  };
  planNextDue();
  auto finish = [&](int result) {
    sendPlaced();
    return result;
  };
  // Keeps room for the next string: the last kHistoryReach bytes of output
  // move to the front of the buffer, and the starts of strings among them
  // move with them; every other start becomes kFarAway, from which
  // `placed - start` is above 2^31 (and stays so: kFarAway is never moved,
  // however many times the history moves in a long member).
  auto makeRoom = [&]() {
    if (placed < kHistoryRebaseAt) return;
    sendPlaced();
    const std::uint32_t shift = placed - static_cast<std::uint32_t>(kHistoryReach);
    std::memmove(history, history + shift, kHistoryReach);
    for (std::size_t c = 0; c < kStringSlots; ++c) {
      const std::uint32_t moved = (place[c] & kStartMask) - shift;  // wraps for starts before the shift
      place[c] = (place[c] & ~kStartMask) | (moved < kHistoryReach ? moved : kFarAway);
    }
    placed -= shift;
    sent = placed;
    planNextDue();
  };

  for (;;) {  // once per start or clear code
    state.reset();
    int read = reader.readCode(state.codeWidth);
    if (read < 0) return finish(kExpandTruncated);
    std::uint32_t code = static_cast<std::uint32_t>(read);
    state.previous = code;
    state.firstByte = static_cast<std::uint8_t>(code);
    // The previous string always ends where the next one starts, at `placed`.
    std::uint32_t previousLength = 1;
    makeRoom();
    if (code < 256) place[code] = stringPlaceOf(placed, 1);
    history[placed++] = state.firstByte;
    if (code >= kFirstFreeCode) {  // damaged: its chain is not the byte just sent
      sendPlaced();
      read = reader.readCode(state.codeWidth);
      if (read < 0) return kExpandTruncated;
      return detail::expandByChains(tables, reader, sink, state, static_cast<std::uint32_t>(read));
    }

    // The state the loop changes, as plain values, so that it can stay in
    // registers; written back where the chains take over.
    std::uint32_t nextCode = state.nextCode;
    int codeWidth = state.codeWidth;
    std::uint32_t widenAt = state.widenAt;
    std::uint32_t previous = state.previous;
    for (;;) {
      read = reader.readCode(codeWidth);
      if (read < 0) return finish(kExpandTruncated);
      code = static_cast<std::uint32_t>(read);
      if (placed >= dueAt) {
        makeRoom();
        if (placed - sent >= kSendBatch) sendPlaced();
      }
      const std::uint32_t previousStart = placed - previousLength;
      const std::uint32_t stringStart = placed;
      std::uint32_t stringLength;
      if (code < nextCode) {  // a byte code or a table entry
        const std::uint32_t known = place[code];
        stringLength = known >> kLengthShift;
        if (stringLength > kDecodeStackSize) {  // or the clear or the end code
          if (code == kEndCode) return finish(kExpandDone);
          if (code == kClearCode) break;
          return finish(kExpandOverflow);
        }
        const std::uint32_t from = known & kStartMask;
        if (placed - from <= kHistoryReach) {
          // Still in the history, wholly before `placed`.
          detail::copyString(history, from, placed, stringLength);
        } else {
          // Too far back: unwind the chain, and place the string in the history.
          std::size_t depth = unwindString(tables, code, 0);
          if (depth == 0) return finish(kExpandOverflow);
          stringLength = static_cast<std::uint32_t>(depth);  // the same, for a sound stream
          for (std::uint8_t* place = history + placed; depth > 0;) {
            *place++ = tables.decodeStack[--depth];
          }
        }
        place[code] = (known & ~kStartMask) | stringStart;  // keep it near for its next use
      } else if (code == nextCode) {
        // The previous string, which ends where this one starts, and its own
        // first byte.
        stringLength = previousLength + 1;
        if (stringLength > kDecodeStackSize) return finish(kExpandOverflow);
        detail::copyString(history, previousStart, placed, previousLength);
        history[placed + previousLength] = history[previousStart];
      } else {  // beyond nextCode: damaged
        sendPlaced();
        state.nextCode = nextCode;
        state.codeWidth = codeWidth;
        state.codeLimit = 1u << codeWidth;
        state.widenAt = widenAt;
        state.previous = previous;
        state.firstByte = history[previousStart];
        return detail::expandByChains(tables, reader, sink, state, code);
      }
      placed += stringLength;

      // The new entry, the previous string plus this string's first byte,
      // lies in one piece at previousStart. A full table makes none; the
      // writes go where nothing reads them: the chains' spare entry, and the
      // place of kFrozenCode, a code that is never below nextCode.
      const bool adds = nextCode < kFrozenCode;
      const std::uint32_t entry = adds ? nextCode : kSpareEntry;
      prefix[entry] = static_cast<std::uint16_t>(previous);
      suffix[entry] = history[stringStart];
      place[nextCode] = stringPlaceOf(previousStart, previousLength + 1);
      nextCode += adds;
      // As DecoderState::advance (widenAt is 0 at 14 bits).
      if (nextCode == widenAt) {
        ++codeWidth;
        widenAt = codeWidth == kMaxCodeWidth ? 0 : (1u << codeWidth) - 1;
      }
      previous = code;
      previousLength = stringLength;
    }
  }
}

}  // namespace qrz

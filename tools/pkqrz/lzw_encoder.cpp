// The producer: greedy LZW with look-ahead parsing, and a clear code when a
// fresh table would do better than the current one. Measured on C headers
// and on programs, against compress -b14: clear-when-full alone gives about
// 0.88 (text) and 0.95 (programs, one file each); look-ahead while the table
// grows is worth about 3 % on text and 1 % on programs, and ratio checks
// that start before the table is full another 1 % on programs.
#include "lzw_encoder.h"
#include "part_coder.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <new>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "bit_writer.h"
#include "short_strings.h"

namespace qrz::pk {
namespace {

// Fixed by the format.
constexpr std::uint32_t kClearCode = 256;
constexpr std::uint32_t kFirstFreeCode = 258;
constexpr std::uint32_t kLastTableCode = 16382;  // the last entry either side makes
constexpr std::uint32_t kTableFull = kLastTableCode + 1;
constexpr int kMinCodeWidth = 9;
constexpr int kMaxCodeWidth = 14;
constexpr std::size_t kMaxStringLength = 4000;  // the decoder's decodeStack

// Choices of this producer, not of the format.
constexpr std::size_t kGrowingMargin = 2;         // see chooseLength
constexpr std::size_t kLookAheadLongest = 16;     // longer matches are taken whole
constexpr std::size_t kLookAheadReach = 32;       // matches looked ahead at, at most
constexpr std::size_t kRatioWindow = 16384;       // input bytes per ratio check (see ScratchTable)

// How hard the producer tries. Trials on 64 MB of C headers and 64 MB of
// programs: judging over two matches ahead pays on programs and costs on
// text, checking the ratio early pays on programs; the quick way is about
// twice as fast as the old all-candidates way and within 1 % of its size.
// Trying one prefix only of matches longer than 4 bytes saves about a
// twentieth of the time for 0.1 % on text (programs, whose matches are
// mostly short, come out the same). pkqrz -9 (`tight`) packs each member
// every way below and keeps the smallest stream.
struct Effort {
  std::size_t lookAheadCandidates;   // prefixes of a match tried
  std::size_t fullyTriedLength;      // longer matches: one prefix tried
  bool twoMatchesAhead;              // while the table grows, judge over two matches
  std::uint32_t earliestRatioCheck;  // nextCode of the first ratio check
};
constexpr Effort kQuick{2, 4, false, 4096};
constexpr Effort kTightWays[] = {kQuick, {4, kLookAheadLongest, false, 1024}, {24, kLookAheadLongest, true, 1024}};
constexpr std::size_t kRememberedMatches = kRatioWindow;  // a ratio check's window of them

// The producer's table: (prefix code, byte) -> code. The entries whose
// prefix is a byte (the first step of every match) sit in a 256 x 256
// array, found with one load and no hashing (a tenth less time on text, a
// fifth on programs, whose matches are short); the others by open
// addressing in 2^SlotBits slots of two bytes that hold only the code, with
// the key of each code in an array by code. 65536 slots for the 16125
// entries a table can hold keep the probe paths short (fewer for the
// scratch table of a ratio check, which holds fewer). No entry has code 0,
// so 0 marks a free place; a clear wipes both. Entries added while the table keeps an undo log are taken out
// again, last first, which leaves the table exactly as it was (in linear
// probing a slot taken last never lies in the probe path of an entry made
// before it).
template <int SlotBits>
class Dictionary {
 public:
  Dictionary() { clear(); }

  int find(std::uint32_t prefix, std::uint8_t byte) const {
    const std::uint32_t key = keyOf(prefix, byte);
    if (prefix < kRootPrefixes) {
      const std::uint16_t code = rootChildren_[key];
      return code == 0 ? -1 : code;
    }
    for (std::uint32_t slot = slotOf(key);; slot = (slot + 1) & kSlotMask) {
      const std::uint16_t code = slots_[slot];
      if (code == 0) return -1;
      if (keys_[code] == key) return code;
    }
  }

  void add(std::uint32_t prefix, std::uint8_t byte, std::uint32_t code) {
    const std::uint32_t key = keyOf(prefix, byte);
    keys_[code] = key;
    std::uint16_t* place;
    if (prefix < kRootPrefixes) {
      // A shorter prefix chosen by the look-ahead can make an entry the
      // table already has; finds keep returning the older code.
      place = &rootChildren_[key];
      if (*place != 0) return;
    } else {
      std::uint32_t slot = slotOf(key);
      while (slots_[slot] != 0) slot = (slot + 1) & kSlotMask;
      place = &slots_[slot];
    }
    *place = static_cast<std::uint16_t>(code);
    if (logging_) undoLog_.push_back(place);
  }

  // The code of the entry's string without its last byte: for a code that
  // find() returned, the code find() returns for that shorter string.
  std::uint32_t prefixOf(std::uint32_t code) const { return keys_[code] >> 8; }

  void clear() {
    rootChildren_.fill(0);
    slots_.fill(0);
    undoLog_.clear();
  }

  // Entries added from now on are logged, until undo() takes them out.
  void startLog() {
    logging_ = true;
    undoLog_.clear();
  }
  void undo() {
    for (auto place = undoLog_.rbegin(); place != undoLog_.rend(); ++place) **place = 0;
    undoLog_.clear();
    logging_ = false;
  }

 private:
  static constexpr std::uint32_t kRootPrefixes = 256;
  static constexpr std::uint32_t kSlots = 1u << SlotBits;
  static constexpr std::uint32_t kSlotMask = kSlots - 1;

  static std::uint32_t keyOf(std::uint32_t prefix, std::uint8_t byte) { return (prefix << 8) | byte; }
  static std::uint32_t slotOf(std::uint32_t key) { return (key * 0x9E3779B1u) >> (32 - SlotBits); }

  std::array<std::uint16_t, kRootPrefixes * 256> rootChildren_;
  std::array<std::uint16_t, kSlots> slots_;
  std::array<std::uint32_t, kTableFull> keys_{};  // by code; only codes in the table are read
  bool logging_ = false;
  std::vector<std::uint16_t*> undoLog_;
};

// 12 bytes, so that a window of them stays in a core's cache.
struct RememberedMatch {
  static constexpr std::uint16_t kWhole = 0x8000;  // in lengthAndWhole: the walk ended in the table
  std::uint32_t position = UINT32_MAX;
  std::uint32_t epoch = 0;
  std::uint16_t lengthAndWhole = 0;
  std::uint16_t code = 0;
  std::size_t length() const { return lengthAndWhole & ~kWhole; }
  bool whole() const { return (lengthAndWhole & kWhole) != 0; }
};

using Table = Dictionary<16>;
// A ratio check's window of 16384 bytes makes fewer than 16384 entries.
using ScratchTable = Dictionary<15>;

// Plain greedy LZW over data[from, to) starting from `table` with the given
// next free code and width, a probe at a time: two walks over different
// tables can take turns, and since the probes of one walk each wait on the
// one before, the core overlaps some of the two (on one core pkqrz takes
// about a seventh less time so than with the walks one after the other). A
// walk left alone runs a whole match at a time. The table takes the
// entries made on the way.
template <class AnyTable>
class GreedyWalk {
 public:
  GreedyWalk(const std::uint8_t* data, AnyTable& table, std::size_t from, std::size_t to, std::uint32_t nextCode,
             int width)
      : data_(data), table_(table), pos_(from), to_(to), nextCode_(nextCode), width_(width) {
    if (pos_ < to_) startMatch();
  }

  bool done() const { return pos_ >= to_; }
  std::uint64_t bits() const { return bits_; }
  void finish() {
    while (!done()) stepMatch();
  }

  // The rest of the match at hand, and the entry after it.
  void stepMatch() {
    while (length_ < limit_) {
      const int next = table_.find(code_, data_[pos_ + length_]);
      if (next < 0) break;
      code_ = static_cast<std::uint32_t>(next);
      ++length_;
    }
    endMatch();
  }

  void step() {
    if (length_ < limit_) {
      const int next = table_.find(code_, data_[pos_ + length_]);
      if (next >= 0) {
        code_ = static_cast<std::uint32_t>(next);
        ++length_;
        return;
      }
    }
    endMatch();
  }

 private:
  void endMatch() {
    bits_ += static_cast<std::uint64_t>(width_);
    pos_ += length_;
    if (pos_ >= to_) return;
    if (nextCode_ <= kLastTableCode) {
      table_.add(code_, data_[pos_], nextCode_);
      ++nextCode_;
      if (nextCode_ == (1u << width_) && width_ < kMaxCodeWidth) ++width_;
    }
    startMatch();
  }

  void startMatch() {
    code_ = data_[pos_];
    length_ = 1;
    limit_ = std::min(kMaxStringLength, to_ - pos_);
  }

  const std::uint8_t* data_;
  AnyTable& table_;
  std::size_t pos_;
  std::size_t to_;
  std::uint32_t nextCode_;
  int width_;
  std::uint64_t bits_ = 0;
  std::uint32_t code_ = 0;  // of the match so far
  std::size_t length_ = 0;
  std::size_t limit_ = 0;
};

// Bits that plain greedy LZW needs for data[from, to) starting from
// `dictionary` with the given next free code and width; the dictionary
// takes the entries made on the way.
template <class AnyTable>
std::uint64_t greedyCost(const std::uint8_t* data, AnyTable& dictionary, std::size_t from, std::size_t to,
                         std::uint32_t nextCode, int width) {
  GreedyWalk<AnyTable> walk(data, dictionary, from, to, nextCode, width);
  walk.finish();
  return walk.bits();
}

// Both walks to their ends, taking turns.
template <class TableA, class TableB>
void walkBoth(GreedyWalk<TableA>& a, GreedyWalk<TableB>& b) {
  while (!a.done() && !b.done()) {
    a.step();
    b.step();
  }
  a.finish();
  b.finish();
}

// The fresh table's side of a ratio check, on a thread of its own when
// `threaded`: it needs nothing of the producer's table, so it runs while the
// producer works out the kept table's side. Without a thread (or where none
// can be started) it runs in the caller, at start. One check at a time.
class FreshCostWorker {
 public:
  FreshCostWorker(const std::uint8_t* data, bool threaded) : data_(data) {
    if (!threaded) return;
    try {
      thread_ = std::thread([this] { serve(); });
    } catch (const std::system_error&) {
      // No thread: start() does the work itself.
    }
  }
  ~FreshCostWorker() {
    if (!thread_.joinable()) return;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  FreshCostWorker(const FreshCostWorker&) = delete;
  FreshCostWorker& operator=(const FreshCostWorker&) = delete;

  // The cost of data[from, to) with a fresh table, as result() gives it.
  void start(std::size_t from, std::size_t to) {
    if (!thread_.joinable()) {
      bits_ = cost(from, to);
      return;
    }
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      from_ = from;
      to_ = to;
      asked_ = true;
      answered_ = false;
    }
    wake_.notify_one();
  }

  // Without a thread of its own the fresh side walks beside `kept`, taking
  // turns with it; false when it has a thread (start() it instead).
  template <class Kept>
  bool walkBeside(GreedyWalk<Kept>& kept, std::size_t from, std::size_t to) {
    if (thread_.joinable()) return false;
    table_.clear();
    GreedyWalk<ScratchTable> fresh(data_, table_, from, to, kFirstFreeCode, kMinCodeWidth);
    walkBoth(kept, fresh);
    bits_ = fresh.bits();
    return true;
  }

  std::uint64_t result() {
    if (!thread_.joinable()) return bits_;
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return answered_; });
    return bits_;
  }

 private:
  std::uint64_t cost(std::size_t from, std::size_t to) {
    table_.clear();
    return greedyCost(data_, table_, from, to, kFirstFreeCode, kMinCodeWidth);
  }

  void serve() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return asked_ || stopping_; });
      if (stopping_) return;
      asked_ = false;
      const std::size_t from = from_;
      const std::size_t to = to_;
      lock.unlock();
      const std::uint64_t bits = cost(from, to);
      lock.lock();
      bits_ = bits;
      answered_ = true;
      done_.notify_one();
    }
  }

  const std::uint8_t* data_;
  ScratchTable table_;
  std::mutex mutex_;
  std::condition_variable wake_;  // a check asked for, or stopping
  std::condition_variable done_;  // the answer is there
  std::size_t from_ = 0;
  std::size_t to_ = 0;
  bool asked_ = false;
  bool answered_ = false;
  bool stopping_ = false;
  std::uint64_t bits_ = 0;
  std::thread thread_;  // last, so that it starts with everything above made
};

class Encoder {
 public:
  Encoder(const std::uint8_t* data, std::size_t size, const EncoderOptions& options,
          const Effort& effort, bool threaded, CodedPart& result)
      : data_(data), size_(size), options_(options), effort_(effort), threaded_(threaded),
        result_(result.facts), part_(result), writer_(result.bytes) {}

  void run() {
    std::size_t pos = 0;
    while (pos < size_) {
      const std::size_t length = chooseLength(pos);
      writeCode(chosenCode_);
      ++result_.dataCodes;
      ++segmentCodes_;
      pos += length;
      if (pos == size_) break;
      if (shouldClear(pos)) {
        writeClear();
      } else {
        if (addEntry(chosenCode_, data_[pos])) noteString(pos - length, length + 1);
      }
    }
    // The end or clear code that follows is read at the width after the
    // decoder's entry for the last code.
    countDecoderEntry();
    part_.closingWidth = codeWidth_;
    part_.bits = writer_.bitsWritten();
    writer_.finish();
  }

 private:
  // The match at `pos`, remembered: walked at least `cap` bytes far, or as
  // far as it goes. The look-ahead of one code asks for positions just
  // ahead, the next code and the ratio check for many of the same. While
  // the table is frozen the answers stay true (a new epoch starts when it
  // freezes and at each clear); while it grows an answer may be a few
  // entries old (each code adds one), which only makes the look-ahead a
  // little less exact, never the stream wrong.
  const RememberedMatch& matchAt(std::size_t pos, std::size_t cap) {
    RememberedMatch& match = matches_[pos % kRememberedMatches];
    if (match.position != pos || match.epoch != matchEpoch_) {
      match = {static_cast<std::uint32_t>(pos), matchEpoch_, 1, data_[pos]};
    }
    if (match.whole()) return match;
    const std::size_t most = std::min(kMaxStringLength, size_ - pos);
    const std::size_t limit = std::min(cap, most);
    std::size_t length = match.length();
    std::uint32_t code = match.code;
    bool whole = length == most;
    while (!whole && length < limit) {
      const int next = dictionary_.find(code, data_[pos + length]);
      if (next < 0) {
        whole = true;
      } else {
        code = static_cast<std::uint32_t>(next);
        whole = ++length == most;
      }
    }
    match.lengthAndWhole = static_cast<std::uint16_t>(length | (whole ? RememberedMatch::kWhole : 0));
    match.code = static_cast<std::uint16_t>(code);
    return match;
  }

  std::size_t lookAheadReach(std::size_t pos) {
    if (pos >= size_) return 0;
    return std::min(matchAt(pos, kLookAheadReach).length(), kLookAheadReach);
  }

  // The code of the first `length` bytes of the string of `code`.
  std::uint32_t codeOfPrefix(std::uint32_t code, std::size_t codeLength, std::size_t length) const {
    for (; codeLength > length; --codeLength) code = dictionary_.prefixOf(code);
    return code;
  }

  // How many bytes the next code covers: the longest match, or, with
  // look-ahead, a shorter prefix of it when that lets the following codes
  // end further on (flexible parsing). The decoder follows any such choice,
  // since every prefix of a table string is in the table too.
  // - Table full: the table no longer changes, so the choice is free; the
  //   prefix after which the next match ends furthest wins.
  // - Table growing: every code also makes the entry "this string + next
  //   byte", and a shorter code makes a shorter entry; so a shorter prefix
  //   has to reach at least kGrowingMargin bytes further over the next match
  //   (the tight way: over the next two). (Trials on text and programs: a
  //   margin of 1 makes the output larger than plain greedy parsing.)
  std::size_t chooseLength(std::size_t pos) {
    const bool frozen = nextCode_ > kLastTableCode;
    const RememberedMatch& match = matchAt(pos, kMaxStringLength);
    const std::size_t longest = match.length();
    chosenCode_ = match.code;
    if (!options_.lookAhead || longest < 2 || longest > kLookAheadLongest ||
        pos + longest >= size_) {
      return longest;
    }
    const std::size_t margin = frozen ? 1 : kGrowingMargin;
    auto endAfter = [&](std::size_t length) {
      std::size_t end = length + lookAheadReach(pos + length);
      if (!frozen && effort_.twoMatchesAhead) end += lookAheadReach(pos + end);
      return end;
    };
    std::size_t best = longest;
    std::size_t bestEnd = endAfter(longest);
    const std::size_t candidates = longest <= effort_.fullyTriedLength ? effort_.lookAheadCandidates : 1;
    const std::size_t lowest = longest > candidates ? longest - candidates : 1;
    // Over one match ahead a prefix wins only when its following match
    // reaches bestEnd + margin; over two, any may.
    const bool filtered = (frozen || !effort_.twoMatchesAhead) && !options_.walkEveryPrefix;
    for (std::size_t candidate = longest - 1; candidate >= lowest; --candidate) {
      if (filtered && !mayReach(pos + candidate, bestEnd + margin - candidate)) continue;
      const std::size_t end = endAfter(candidate);
      if (end >= bestEnd + margin) {
        bestEnd = end;
        best = candidate;
      }
    }
    if (best != longest) chosenCode_ = codeOfPrefix(chosenCode_, longest, best);
    return best;
  }

  void writeCode(std::uint32_t code) {
    writer_.put(code, codeWidth_);
    result_.widestCode = std::max(result_.widestCode, codeWidth_);
  }

  // One more table code on both sides; widen when the producer's next free
  // code reaches the limit (the decoder, one entry behind, widens at limit-1).
  void advanceNextCode() {
    if (nextCode_ > kLastTableCode) return;
    ++nextCode_;
    if (nextCode_ == kTableFull) {
      result_.tableFilled = true;
      ++matchEpoch_;  // what was remembered while it grew may be out of date
    }
    if (nextCode_ == (1u << codeWidth_) && codeWidth_ < kMaxCodeWidth) ++codeWidth_;
  }

  // False when the table is full and takes no more entries.
  bool addEntry(std::uint32_t prefix, std::uint8_t byte) {
    if (nextCode_ > kLastTableCode) return false;
    dictionary_.add(prefix, byte, nextCode_);
    advanceNextCode();
    return true;
  }

  // On reading the code before an end or clear code the decoder makes an
  // entry that the producer never makes (and may widen on it); count it, or
  // the end or clear code goes out one bit narrower than it is read. (After
  // the first code of a stretch the decoder makes none, but then nextCode is
  // 258 and counting one more changes no width.)
  void countDecoderEntry() { advanceNextCode(); }

  // The string of the entry just made, for the look-ahead's filter.
  void noteString(std::size_t from, std::size_t length) {
    if (length < ShortStrings::kShortest || length > ShortStrings::kLongest) return;
    shortStrings_.add(data_ + from, length, size_ - from);
  }

  // Whether the match at `pos` may reach `length` bytes (capped as the
  // look-ahead caps it); false only where it cannot.
  bool mayReach(std::size_t pos, std::size_t length) const {
    if (length > kLookAheadReach || pos >= size_ || length > size_ - pos) return false;
    if (length < ShortStrings::kShortest) return true;
    return shortStrings_.mayHold(data_ + pos, std::min(length, ShortStrings::kLongest), size_ - pos);
  }

  void writeClear() {
    countDecoderEntry();
    writeCode(kClearCode);
    ++result_.clearCodes;
    dictionary_.clear();
    shortStrings_.clear();
    ++matchEpoch_;
    nextCode_ = kFirstFreeCode;
    codeWidth_ = kMinCodeWidth;
    segmentCodes_ = 0;
    nextRatioCheck_ = 0;
  }

  // Decided at a code boundary, before the entry for the code just written.
  bool shouldClear(std::size_t pos) {
    if (options_.clearEveryCodes != 0 && segmentCodes_ >= options_.clearEveryCodes) return true;
    const bool full = nextCode_ > kLastTableCode;
    switch (options_.clearPolicy) {
      case ClearPolicy::never:
        return false;
      case ClearPolicy::whenFull:
        return full;
      case ClearPolicy::onRatioDrop:
        break;
    }
    // Every window of input, once the table holds earliestRatioCheck codes,
    // the cost (output bits) of the next window with the table as it is
    // (growing on, or frozen when full) is compared with what a fresh table
    // would cost there; when the fresh one wins, the ratio has fallen and a
    // clear code pays. (Checking only once the table is full, as compress
    // does, leaves programs about 1 % larger.)
    if (nextCode_ < effort_.earliestRatioCheck || pos < nextRatioCheck_) return false;
    const std::size_t window = std::min(kRatioWindow, size_ - pos);
    nextRatioCheck_ = pos + window;
    // The kept table's cost: a frozen table's greedy matches are those the
    // coding of the window asks for again, so they are remembered; a growing
    // one is grown on and put back as it was afterwards, walking beside the
    // fresh side where that has no thread of its own.
    if (!freshCost_) freshCost_ = std::make_unique<FreshCostWorker>(data_, threaded_);
    std::uint64_t keptBits;
    if (full) {
      freshCost_->start(pos, pos + window);
      keptBits = frozenCostOf(pos, pos + window);
    } else {
      dictionary_.startLog();
      GreedyWalk<Table> kept(data_, dictionary_, pos, pos + window, nextCode_, codeWidth_);
      if (!freshCost_->walkBeside(kept, pos, pos + window)) {
        freshCost_->start(pos, pos + window);
        kept.finish();
      }
      keptBits = kept.bits();
      dictionary_.undo();
    }
    const std::uint64_t freshBits = static_cast<std::uint64_t>(codeWidth_) +  // the clear code
                                    freshCost_->result();
    return freshBits < keptBits;
  }

  // greedyCost with the frozen table, through the remembered matches.
  std::uint64_t frozenCostOf(std::size_t from, std::size_t to) {
    std::uint64_t bits = 0;
    for (std::size_t pos = from; pos < to; bits += static_cast<std::uint64_t>(codeWidth_)) {
      pos += std::min(matchAt(pos, kMaxStringLength).length(), to - pos);
    }
    return bits;
  }

  const std::uint8_t* data_;
  std::size_t size_;
  const EncoderOptions& options_;
  const Effort effort_;
  const bool threaded_;
  StreamFacts& result_;
  CodedPart& part_;
  BitWriter writer_;
  Table dictionary_;
  ShortStrings shortStrings_;
  std::uint32_t nextCode_ = kFirstFreeCode;  // the producer's next free code
  int codeWidth_ = kMinCodeWidth;
  std::size_t segmentCodes_ = 0;      // data codes since the start or the last clear
  std::size_t nextRatioCheck_ = 0;      // input position of the next ratio check
  std::unique_ptr<FreshCostWorker> freshCost_;  // the fresh side of the ratio checks
  std::uint32_t chosenCode_ = 0;  // the code chooseLength chose
  std::array<RememberedMatch, kRememberedMatches> matches_{};
  std::uint32_t matchEpoch_ = 1;  // a new one when the table freezes and at each clear
};

// Where a thread's encoder lives (its tables take about half a megabyte):
// made once per thread and used again for every part it codes, so that the
// memory pkqrz holds is that of its threads, whatever the number of parts.
// (Made anew for each part, the tables left a peak that rose with the
// number of parts as the heap was split: 8 to 11 % more for a member of
// 256 MiB than for one of 64 MiB on 15 threads, 2 to 3 % so.)
struct alignas(Encoder) EncoderRoom {
  unsigned char bytes[sizeof(Encoder)];
};

struct EndEncoder {
  void operator()(Encoder* encoder) const { encoder->~Encoder(); }
};

void codeOneWay(const std::uint8_t* data, std::size_t size, const EncoderOptions& options, const Effort& effort,
                bool checksOnThread, CodedPart& part) {
  thread_local const std::unique_ptr<EncoderRoom> room = std::make_unique<EncoderRoom>();
  const std::unique_ptr<Encoder, EndEncoder> encoder(
      new (room.get()) Encoder(data, size, options, effort, checksOnThread, part));
  encoder->run();
}

}  // namespace

// The tight way keeps the smallest part, its closing code counted.
const CodedPart& codePart(const std::uint8_t* data, std::size_t size, const EncoderOptions& options,
                          bool checksOnThread, PartBuffers& buffers) {
  bool first = true;
  for (const Effort& effort : kTightWays) {
    CodedPart& part = first ? buffers.best : buffers.trial;
    part.bytes.clear();
    part.facts = {};
    part.bytes.reserve(size / 2 + 16);
    codeOneWay(data, size, options, effort, checksOnThread, part);
    if (!first && part.bits + part.closingWidth < buffers.best.bits + buffers.best.closingWidth) {
      std::swap(buffers.best, buffers.trial);
    }
    first = false;
    if (!options.tight) break;  // kQuick, first of the ways
  }
  return buffers.best;
}

}  // namespace qrz::pk

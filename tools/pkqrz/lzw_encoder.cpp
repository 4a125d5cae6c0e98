// The producer: greedy LZW with look-ahead parsing, and a clear code when a
// fresh table would do better than the current one. Measured on C headers
// and on programs, against compress -b14: clear-when-full alone gives about
// 0.88 (text) and 0.95 (programs, one file each); look-ahead while the table
// grows is worth about 3 % on text and 1 % on programs, and ratio checks
// that start before the table is full another 1 % on programs.
#include "lzw_encoder.h"

#include <algorithm>
#include <array>
#include <memory>

namespace qrz::pk {
namespace {

// Fixed by the format.
constexpr std::uint32_t kClearCode = 256;
constexpr std::uint32_t kEndCode = 257;
constexpr std::uint32_t kFirstFreeCode = 258;
constexpr std::uint32_t kLastTableCode = 16382;  // the last entry either side makes
constexpr std::uint32_t kTableFull = kLastTableCode + 1;
constexpr int kMinCodeWidth = 9;
constexpr int kMaxCodeWidth = 14;
constexpr std::size_t kMaxStringLength = 4000;  // the decoder's decodeStack

// Choices of this producer, not of the format.
constexpr std::size_t kLookAheadCandidates = 24;  // prefixes of a match tried
constexpr std::size_t kGrowingMargin = 2;         // see chooseLength
constexpr std::size_t kLookAheadLongest = 16;     // longer matches are taken whole
constexpr std::size_t kLookAheadReach = 32;       // matches looked ahead at, at most
constexpr std::size_t kRatioWindow = 16384;       // input bytes per ratio check
constexpr std::uint32_t kEarliestRatioCheck = 1024;  // nextCode of the first check

// Codes packed most significant bit first; the last byte is padded with
// zero bits.
class BitWriter {
 public:
  explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}

  void put(std::uint32_t code, int width) {
    accumulator_ = (accumulator_ << width) | code;
    bitCount_ += width;
    while (bitCount_ >= 8) {
      bitCount_ -= 8;
      out_.push_back(static_cast<std::uint8_t>(accumulator_ >> bitCount_));
    }
    bitsWritten_ += static_cast<std::uint64_t>(width);
  }

  void finish() {
    if (bitCount_ > 0) out_.push_back(static_cast<std::uint8_t>(accumulator_ << (8 - bitCount_)));
    bitCount_ = 0;
  }

  std::uint64_t bitsWritten() const { return bitsWritten_; }

 private:
  std::vector<std::uint8_t>& out_;
  std::uint64_t accumulator_ = 0;  // only the low bitCount_ bits are pending
  int bitCount_ = 0;
  std::uint64_t bitsWritten_ = 0;
};

// The producer's table: (prefix code, byte) -> code, by open addressing.
// 65536 slots for at most 16125 entries keep the probes short.
class Dictionary {
 public:
  Dictionary() { clear(); }

  int find(std::uint32_t prefix, std::uint8_t byte) const {
    const std::uint32_t key = keyOf(prefix, byte);
    for (std::uint32_t slot = slotOf(key);; slot = (slot + 1) & kSlotMask) {
      if (keys_[slot] == key) return codes_[slot];
      if (keys_[slot] == 0) return -1;
    }
  }

  void add(std::uint32_t prefix, std::uint8_t byte, std::uint32_t code) {
    const std::uint32_t key = keyOf(prefix, byte);
    std::uint32_t slot = slotOf(key);
    while (keys_[slot] != 0) slot = (slot + 1) & kSlotMask;
    keys_[slot] = key;
    codes_[slot] = static_cast<std::uint16_t>(code);
  }

  void clear() { keys_.fill(0); }

 private:
  static constexpr std::uint32_t kSlots = 1u << 16;
  static constexpr std::uint32_t kSlotMask = kSlots - 1;
  static std::uint32_t keyOf(std::uint32_t prefix, std::uint8_t byte) {
    return ((prefix << 8) | byte) + 1;  // 0 marks a free slot
  }
  static std::uint32_t slotOf(std::uint32_t key) { return (key * 0x9E3779B1u) >> 16; }

  std::array<std::uint32_t, kSlots> keys_;
  std::array<std::uint16_t, kSlots> codes_;
};

class Encoder {
 public:
  Encoder(const std::uint8_t* data, std::size_t size, const EncoderOptions& options,
          EncodedStream& result)
      : data_(data), size_(size), options_(options), result_(result), writer_(result.bytes) {}

  void run() {
    std::size_t pos = 0;
    while (pos < size_) {
      const std::size_t length = chooseLength(pos);
      writeCode(path_[length]);
      ++result_.dataCodes;
      ++segmentCodes_;
      pos += length;
      if (pos == size_) break;
      if (shouldClear(pos)) {
        writeClear();
      } else {
        addEntry(path_[length], data_[pos]);
      }
    }
    countDecoderEntry();
    writeCode(kEndCode);
    writer_.finish();
  }

 private:
  // The longest match at `pos` (at most kMaxStringLength bytes); path_[l] is
  // the code of its first l bytes.
  std::size_t longestMatch(std::size_t pos) {
    std::uint32_t code = data_[pos];
    path_[1] = code;
    std::size_t length = 1;
    const std::size_t limit = std::min(kMaxStringLength, size_ - pos);
    while (length < limit) {
      const int next = dictionary_.find(code, data_[pos + length]);
      if (next < 0) break;
      code = static_cast<std::uint32_t>(next);
      path_[++length] = code;
    }
    return length;
  }

  // Length of the longest match at `pos`, at most `cap`, without recording
  // its path.
  std::size_t reach(std::size_t pos, std::size_t cap = kMaxStringLength) const {
    if (pos >= size_) return 0;
    std::uint32_t code = data_[pos];
    std::size_t length = 1;
    const std::size_t limit = std::min(cap, size_ - pos);
    while (length < limit) {
      const int next = dictionary_.find(code, data_[pos + length]);
      if (next < 0) break;
      code = static_cast<std::uint32_t>(next);
      ++length;
    }
    return length;
  }

  // How many bytes the next code covers: the longest match, or, with
  // look-ahead, a shorter prefix of it when that lets the following codes
  // end further on (flexible parsing). The decoder follows any such choice,
  // since every prefix of a table string is in the table too.
  // - Table full: the table no longer changes, so the choice is free; the
  //   prefix after which the next match ends furthest wins.
  // - Table growing: every code also makes the entry "this string + next
  //   byte", and a shorter code makes a shorter entry; so a shorter prefix
  //   has to reach at least kGrowingMargin bytes further over the next two
  //   matches. (Trials on text and programs: one match ahead, or a margin of
  //   1, makes the output larger than plain greedy parsing.)
  std::size_t chooseLength(std::size_t pos) {
    const std::size_t longest = longestMatch(pos);
    if (!options_.lookAhead || longest < 2 || longest > kLookAheadLongest ||
        pos + longest >= size_) {
      return longest;
    }
    const bool frozen = nextCode_ > kLastTableCode;
    const std::size_t margin = frozen ? 1 : kGrowingMargin;
    auto endAfter = [&](std::size_t length) {
      std::size_t end = length + reach(pos + length, kLookAheadReach);
      if (!frozen) end += reach(pos + end, kLookAheadReach);
      return end;
    };
    std::size_t best = longest;
    std::size_t bestEnd = endAfter(longest);
    const std::size_t lowest = longest > kLookAheadCandidates ? longest - kLookAheadCandidates : 1;
    for (std::size_t candidate = longest - 1; candidate >= lowest; --candidate) {
      const std::size_t end = endAfter(candidate);
      if (end >= bestEnd + margin) {
        bestEnd = end;
        best = candidate;
      }
    }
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
    if (nextCode_ == kTableFull) result_.tableFilled = true;
    if (nextCode_ == (1u << codeWidth_) && codeWidth_ < kMaxCodeWidth) ++codeWidth_;
  }

  void addEntry(std::uint32_t prefix, std::uint8_t byte) {
    if (nextCode_ > kLastTableCode) return;
    dictionary_.add(prefix, byte, nextCode_);
    advanceNextCode();
  }

  // On reading the code before an end or clear code the decoder makes an
  // entry that the producer never makes (and may widen on it); count it, or
  // the end or clear code goes out one bit narrower than it is read. (After
  // the first code of a stretch the decoder makes none, but then nextCode is
  // 258 and counting one more changes no width.)
  void countDecoderEntry() { advanceNextCode(); }

  void writeClear() {
    countDecoderEntry();
    writeCode(kClearCode);
    ++result_.clearCodes;
    dictionary_.clear();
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
    // Every window of input, once the table holds kEarliestRatioCheck codes,
    // the cost (output bits) of the next window with the table as it is
    // (growing on, or frozen when full) is compared with what a fresh table
    // would cost there; when the fresh one wins, the ratio has fallen and a
    // clear code pays. (Checking only once the table is full, as compress
    // does, leaves programs about 1 % larger.)
    if (nextCode_ < kEarliestRatioCheck || pos < nextRatioCheck_) return false;
    const std::size_t window = std::min(kRatioWindow, size_ - pos);
    nextRatioCheck_ = pos + window;
    std::uint64_t keptBits;
    if (full) {
      keptBits = costOf(dictionary_, pos, pos + window, nextCode_, codeWidth_);  // adds nothing
    } else {
      if (!scratch_) scratch_ = std::make_unique<Dictionary>();
      *scratch_ = dictionary_;
      keptBits = costOf(*scratch_, pos, pos + window, nextCode_, codeWidth_);
    }
    if (!scratch_) scratch_ = std::make_unique<Dictionary>();
    scratch_->clear();
    const std::uint64_t freshBits = static_cast<std::uint64_t>(codeWidth_) +  // the clear code
                                    costOf(*scratch_, pos, pos + window, kFirstFreeCode, kMinCodeWidth);
    return freshBits < keptBits;
  }

  // Bits that plain greedy LZW needs for data_[from, to) starting from
  // `dictionary` with the given next free code and width; the dictionary
  // takes the entries made on the way.
  std::uint64_t costOf(Dictionary& dictionary, std::size_t from, std::size_t to,
                       std::uint32_t nextCode, int width) const {
    std::uint64_t bits = 0;
    std::size_t pos = from;
    while (pos < to) {
      std::uint32_t code = data_[pos];
      std::size_t length = 1;
      const std::size_t limit = std::min(kMaxStringLength, to - pos);
      while (length < limit) {
        const int next = dictionary.find(code, data_[pos + length]);
        if (next < 0) break;
        code = static_cast<std::uint32_t>(next);
        ++length;
      }
      bits += static_cast<std::uint64_t>(width);
      pos += length;
      if (pos < to && nextCode <= kLastTableCode) {
        dictionary.add(code, data_[pos], nextCode);
        ++nextCode;
        if (nextCode == (1u << width) && width < kMaxCodeWidth) ++width;
      }
    }
    return bits;
  }

  const std::uint8_t* data_;
  std::size_t size_;
  const EncoderOptions& options_;
  EncodedStream& result_;
  BitWriter writer_;
  Dictionary dictionary_;
  std::array<std::uint32_t, kMaxStringLength + 1> path_{};
  std::uint32_t nextCode_ = kFirstFreeCode;  // the producer's next free code
  int codeWidth_ = kMinCodeWidth;
  std::size_t segmentCodes_ = 0;      // data codes since the start or the last clear
  std::size_t nextRatioCheck_ = 0;      // input position of the next ratio check
  std::unique_ptr<Dictionary> scratch_;  // for the costs of the ratio check
};

}  // namespace

EncodedStream encodeStream(const std::uint8_t* data, std::size_t size,
                           const EncoderOptions& options) {
  EncodedStream result;
  if (size == 0) return result;
  result.bytes.reserve(size / 2 + 16);
  auto encoder = std::make_unique<Encoder>(data, size, options, result);
  encoder->run();
  return result;
}

}  // namespace qrz::pk

// Round trips: pkqrz's encoder makes the stream, the expander reads it back.
// Inputs are made by the test (support/test_data.h); each is checked for the
// exact bytes, the end code, and a stream length that matches the widths the
// decoder reads.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "expander.h"
#include "lzw_encoder.h"
#include "support/test_data.h"

namespace qrz {
namespace {

using Bytes = std::vector<std::uint8_t>;
using pk::ClearPolicy;
using pk::EncodedStream;
using pk::EncoderOptions;

// Bits of a stream up to and including its end code, read with the
// decoder's width rule alone (no strings): the stream must be exactly that
// long, rounded up to a byte.
std::size_t bitsUpToEndCode(const Bytes& stream) {
  std::size_t position = 0;
  auto read = [&](int width) {
    std::uint32_t code = 0;
    for (int i = 0; i < width; ++i, ++position) {
      const std::size_t byte = position / 8;
      const std::uint32_t bit = byte < stream.size() ? (stream[byte] >> (7 - position % 8)) & 1u : 1u;
      code = (code << 1) | bit;
    }
    return code;
  };
  for (;;) {
    std::uint32_t nextCode = 258, codeLimit = 512;
    int width = 9;
    read(width);  // the first code of a stretch makes no entry
    for (;;) {
      if (position > stream.size() * 8) return position;
      const std::uint32_t code = read(width);
      if (code == 257) return position;
      if (code == 256) break;
      if (nextCode <= 16382) {
        ++nextCode;
        if (nextCode == codeLimit - 1 && width != 14) {
          ++width;
          codeLimit <<= 1;
        }
      }
    }
  }
}

class RoundTrip : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(reserveExpansionTables(tables_, true)); }
  void TearDown() override { releaseExpansionTables(tables_); }

  // Encodes `data`, expands the stream and checks everything; returns the
  // encoder's account of the stream.
  EncodedStream check(const Bytes& data, const EncoderOptions& options = {}) {
    EncodedStream stream = pk::encodeStream(data, options);
    if (data.empty()) {
      EXPECT_TRUE(stream.bytes.empty()) << "empty input has no stream";
      return stream;
    }
    std::size_t at = 0;
    Bytes output;
    output.reserve(data.size());
    const int result = expandStream(
        tables_, [&]() -> int { return at < stream.bytes.size() ? stream.bytes[at++] : -1; },
        [&](std::uint8_t b) { output.push_back(b); });
    EXPECT_EQ(result, kExpandDone);
    EXPECT_EQ(output.size(), data.size());
    EXPECT_TRUE(output == data) << "first difference at "
                                << std::mismatch(output.begin(), output.end(), data.begin(),
                                                 data.end()).first - output.begin();
    EXPECT_EQ((bitsUpToEndCode(stream.bytes) + 7) / 8, stream.bytes.size());
    return stream;
  }

  ExpansionTables tables_;
};

EncoderOptions withPolicy(ClearPolicy policy) {
  EncoderOptions options;
  options.clearPolicy = policy;
  return options;
}

TEST_F(RoundTrip, EmptyInputHasNoStream) { check({}); }

TEST_F(RoundTrip, OneByte) {
  for (int value : {0, 1, 65, 255}) {
    const EncodedStream stream = check(Bytes{static_cast<std::uint8_t>(value)});
    EXPECT_EQ(stream.bytes.size(), 3u);  // byte code + end code, 18 bits
    EXPECT_EQ(stream.dataCodes, 1u);
  }
}

TEST_F(RoundTrip, TwoAndThreeBytes) {
  check(Bytes{'a', 'a'});
  check(Bytes{'a', 'b'});
  check(Bytes{'a', 'a', 'a'});
}

TEST_F(RoundTrip, LongRunOfOneByteUsesCodesEqualToNextCode) {
  const EncodedStream stream = check(Bytes(200000, 'x'));
  // A run of n bytes takes about sqrt(2n) codes, each new one the code the
  // decoder is about to make.
  EXPECT_LT(stream.dataCodes, 700u);
}

TEST_F(RoundTrip, RunLongerThanTheDecoderStackAllowsWithoutClears) {
  // Nine million bytes of one value would need strings of more than 4000
  // bytes; the encoder stops its strings at 4000.
  EncoderOptions onePart = withPolicy(ClearPolicy::never);
  onePart.partSize = 0;
  const EncodedStream stream = check(Bytes(9000000, 0), onePart);
  EXPECT_EQ(stream.clearCodes, 0u);
}

TEST_F(RoundTrip, RandomBytesUnderEveryClearPolicy) {
  const Bytes data = test::randomBytes(600000, 1);
  const EncodedStream never = check(data, withPolicy(ClearPolicy::never));
  EXPECT_TRUE(never.tableFilled);
  EXPECT_EQ(never.widestCode, 14);
  EXPECT_EQ(never.clearCodes, 0u);
  const EncodedStream whenFull = check(data, withPolicy(ClearPolicy::whenFull));
  EXPECT_TRUE(whenFull.tableFilled);
  EXPECT_EQ(whenFull.widestCode, 14);
  EXPECT_GT(whenFull.clearCodes, 0u);
  // Nothing repeats, so a fresh table always costs less than the one there
  // is: the ratio checks clear early and keep the codes narrow.
  const EncodedStream ratio = check(data, withPolicy(ClearPolicy::onRatioDrop));
  EXPECT_GT(ratio.clearCodes, 0u);
  EXPECT_LT(ratio.widestCode, 14);
  EXPECT_LT(ratio.bytes.size(), whenFull.bytes.size());
}

TEST_F(RoundTrip, TextUnderEveryClearPolicy) {
  const Bytes data = test::syntheticText(3000000, 2);
  for (ClearPolicy policy : {ClearPolicy::never, ClearPolicy::whenFull, ClearPolicy::onRatioDrop}) {
    const EncodedStream stream = check(data, withPolicy(policy));
    EXPECT_TRUE(stream.tableFilled);
    EXPECT_LT(stream.bytes.size(), data.size() / 2);
  }
}

TEST_F(RoundTrip, RatioPolicyClearsWhenTheDataChanges) {
  // Text, then random bytes, then text again: the table made of text is no
  // use for the random part, and the one made of random bytes none for the
  // text after it.
  const Bytes data =
      test::joined({test::syntheticText(400000, 3), test::randomBytes(400000, 4), test::syntheticText(400000, 5)});
  const EncodedStream ratio = check(data, withPolicy(ClearPolicy::onRatioDrop));
  const EncodedStream never = check(data, withPolicy(ClearPolicy::never));
  EXPECT_GT(ratio.clearCodes, 0u);
  EXPECT_LT(ratio.bytes.size(), never.bytes.size());
}

TEST_F(RoundTrip, TightModeIsSoundAndNeverLarger) {
  // The tight way packs each member several ways and keeps the smallest;
  // one of them is the quick way, so it never loses to it.
  const Bytes data = test::joined({test::syntheticText(300000, 7), test::randomBytes(100000, 8)});
  EncoderOptions tight;
  tight.tight = true;
  const EncodedStream quickStream = check(data);
  const EncodedStream tightStream = check(data, tight);
  EXPECT_LE(tightStream.bytes.size(), quickStream.bytes.size());
}

TEST_F(RoundTrip, RunsOfBytesAndTheGreedyEncoder) {
  const Bytes data = test::byteRuns(2000000, 3000, 6);
  check(data);
  EncoderOptions greedy;
  greedy.lookAhead = false;
  check(data, greedy);
}

TEST_F(RoundTrip, PrefixesRuledOutByTheShortStringFilterCouldNotHaveWon) {
  // Text, programs-like noise and runs, each ending within a match so that
  // the filter also reads strings shorter than a word from the input's end.
  const Bytes text = test::syntheticText(700000, 11);
  const Bytes mixed = test::joined({text, test::randomBytes(150000, 12), test::byteRuns(150000, 40, 13),
                                    Bytes(text.begin(), text.begin() + 5000)});
  const Bytes shortText = test::syntheticText(3001, 14);
  for (const Bytes* data : std::initializer_list<const Bytes*>{&mixed, &shortText}) {
    for (bool tight : {false, true}) {
      EncoderOptions filtered;
      filtered.tight = tight;
      EncoderOptions walked = filtered;
      walked.walkEveryPrefix = true;
      EXPECT_TRUE(pk::encodeStream(*data, filtered).bytes == pk::encodeStream(*data, walked).bytes)
          << data->size() << " bytes, tight " << tight;
    }
  }
}

TEST_F(RoundTrip, EveryWidthChangeAndPastTheFullTable) {
  // Distinct byte pairs: every code is a byte code, so the code count is the
  // input length, and 65536 of them pass every width and the full table.
  const EncodedStream stream = check(test::distinctPairs(65536), withPolicy(ClearPolicy::never));
  EXPECT_EQ(stream.dataCodes, 65536u);
  EXPECT_EQ(stream.widestCode, 14);
  EXPECT_TRUE(stream.tableFilled);
}

// The decoder reads the end code after n byte codes with nextCode
// 258 + n - 1; it is wider from n = 254, 766, 1790, 3838 and 7934 on.
const std::size_t kWidthChangeCodes[] = {254, 766, 1790, 3838, 7934};

TEST_F(RoundTrip, StreamLengthsOnBothSidesOfEveryWidthChange) {
  const Bytes all = test::distinctPairs(65536);
  for (std::size_t change : kWidthChangeCodes) {
    for (std::size_t n = change - 3; n <= change + 3; ++n) {
      SCOPED_TRACE("codes " + std::to_string(n));
      const EncodedStream stream =
          check(Bytes(all.begin(), all.begin() + static_cast<long>(n)), withPolicy(ClearPolicy::never));
      ASSERT_EQ(stream.dataCodes, n);
      ASSERT_EQ(stream.clearCodes, 0u);
      // n byte codes at their widths and the end code at the next width.
      std::size_t bits = 0;
      for (std::size_t i = 1; i <= n + 1; ++i) {
        int width = 9;
        for (std::size_t c : kWidthChangeCodes) width += (i > c) ? 1 : 0;
        bits += static_cast<std::size_t>(width);
      }
      EXPECT_EQ(stream.bytes.size(), (bits + 7) / 8);
    }
  }
}

TEST_F(RoundTrip, ClearCodesOnBothSidesOfEveryWidthChange) {
  // A clear code after n codes is read at the width of the code after them.
  const Bytes all = test::distinctPairs(65536);
  for (std::size_t change : kWidthChangeCodes) {
    for (std::size_t n = change - 2; n <= change + 2; ++n) {
      SCOPED_TRACE("clear after " + std::to_string(n));
      EncoderOptions options;
      options.clearEveryCodes = n;
      options.clearPolicy = ClearPolicy::never;
      const EncodedStream stream =
          check(Bytes(all.begin(), all.begin() + static_cast<long>(3 * n + 5)), options);
      EXPECT_EQ(stream.clearCodes, 3u);
    }
  }
}

TEST_F(RoundTrip, PartsJoinedOnBothSidesOfEveryWidthChange) {
  // A part of n byte codes ends with a clear code read at the width of the
  // code after them, and the next part starts at 9 bits.
  const Bytes all = test::distinctPairs(65536);
  for (std::size_t change : kWidthChangeCodes) {
    for (std::size_t n = change - 2; n <= change + 2; ++n) {
      SCOPED_TRACE("parts of " + std::to_string(n));
      EncoderOptions options = withPolicy(ClearPolicy::never);
      options.partSize = n;
      const EncodedStream stream = check(Bytes(all.begin(), all.begin() + static_cast<long>(3 * n + 5)), options);
      EXPECT_EQ(stream.dataCodes, 3 * n + 5);
      EXPECT_EQ(stream.clearCodes, 3u);
    }
  }
}

TEST_F(RoundTrip, PartsUnderEveryWayOfPacking) {
  // Text, random bytes and runs in parts of several sizes down to one byte,
  // quick and tight; the parts are coded on threads, and the stream is the
  // same every time.
  const Bytes data =
      test::joined({test::syntheticText(300000, 11), test::randomBytes(100000, 12), test::byteRuns(100000, 3000, 13)});
  for (std::size_t partSize : {std::size_t{50000}, std::size_t{200000}}) {
    for (bool tight : {false, true}) {
      SCOPED_TRACE("parts of " + std::to_string(partSize) + (tight ? ", tight" : ""));
      EncoderOptions options;
      options.partSize = partSize;
      options.tight = tight;
      const EncodedStream first = check(data, options);
      EXPECT_GE(first.clearCodes, (data.size() - 1) / partSize);
      EXPECT_TRUE(pk::encodeStream(data, options).bytes == first.bytes);
    }
  }
  const Bytes text = test::syntheticText(700, 14);
  for (std::size_t partSize : {1u, 2u, 3u, 699u, 700u}) {
    SCOPED_TRACE("short parts of " + std::to_string(partSize));
    EncoderOptions options;
    options.partSize = partSize;
    check(text, options);
  }
}

TEST_F(RoundTrip, FrequentClearCodes) {
  const Bytes data = test::syntheticText(200000, 7);
  for (std::size_t every : {1u, 2u, 3u, 100u, 16124u, 16125u, 16126u}) {
    EncoderOptions options;
    options.clearEveryCodes = every;
    SCOPED_TRACE("clear every " + std::to_string(every));
    const EncodedStream stream = check(data, options);
    EXPECT_GT(stream.clearCodes, 0u);
  }
}

TEST_F(RoundTrip, ManySmallInputs) {
  // Every length up to 600 of text, runs and random bytes.
  const Bytes text = test::syntheticText(600, 8);
  const Bytes runs = test::byteRuns(600, 40, 9);
  const Bytes noise = test::randomBytes(600, 10);
  for (std::size_t n = 1; n <= 600; ++n) {
    SCOPED_TRACE("length " + std::to_string(n));
    check(Bytes(text.begin(), text.begin() + static_cast<long>(n)));
    check(Bytes(runs.begin(), runs.begin() + static_cast<long>(n)));
    check(Bytes(noise.begin(), noise.begin() + static_cast<long>(n)));
  }
}

}  // namespace
}  // namespace qrz

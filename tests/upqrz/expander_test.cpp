// The expander against hand-built code streams: each test writes the codes
// it needs with the bit writer, so the stream shows the one rule it tests.
#include "expander.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "reference/reference_decoder.h"
#include "support/code_stream_writer.h"

namespace qrz {
namespace {

using test::CodeStreamWriter;
using test::ProducerCodeWriter;
using Bytes = std::vector<std::uint8_t>;

struct Expansion {
  int result = 99;
  Bytes output;
  std::size_t bytesRead = 0;  // source calls that returned a byte
};

class Expander : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(reserveExpansionTables(tables_, true)); }
  void TearDown() override { releaseExpansionTables(tables_); }

  Expansion expand(const Bytes& stream) {
    Expansion e;
    std::size_t at = 0;
    e.result = expandStream(
        tables_,
        [&]() -> int {
          if (at >= stream.size()) return -1;
          ++e.bytesRead;
          return stream[at++];
        },
        [&](std::uint8_t b) { e.output.push_back(b); });
    return e;
  }

  ExpansionTables tables_;
};

Bytes textBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

Expansion referenceExpand(const Bytes& stream) {
  test::ReferenceExpansion want = test::referenceExpand(stream.data(), stream.size());
  Expansion e;
  e.result = want.result;
  e.output = std::move(want.output);
  return e;
}

TEST_F(Expander, OneByteCodeAndTheEndCodeGiveThatByte) {
  const Bytes stream = CodeStreamWriter().put('Q', 9).put(257, 9).bytes();
  ASSERT_EQ(stream.size(), 3u);  // 18 bits
  const Expansion e = expand(stream);
  EXPECT_EQ(e.result, kExpandDone);
  EXPECT_EQ(e.output, textBytes("Q"));
}

TEST_F(Expander, TableCodesAndACodeEqualToNextCode) {
  // "ABABABA": A B 258(AB) 260(ABA, not yet in the table: nextCode is 260).
  const Bytes stream = CodeStreamWriter()
                           .put('A', 9).put('B', 9).put(258, 9).put(260, 9).put(257, 9).bytes();
  const Expansion e = expand(stream);
  EXPECT_EQ(e.result, kExpandDone);
  EXPECT_EQ(e.output, textBytes("ABABABA"));
}

TEST_F(Expander, ClearCodeReturnsToNineBitsAtOnceAndTheNextCodeMakesNoEntry) {
  // 254 byte codes take the decoder's nextCode to 511, so the 255th code and
  // the clear code are 10 bits wide; the code after the clear is 9 bits.
  ProducerCodeWriter w;
  Bytes expected;
  for (int i = 0; i < 256; ++i) {
    w.code(static_cast<std::uint32_t>(i % 200));
    expected.push_back(static_cast<std::uint8_t>(i % 200));
  }
  ASSERT_EQ(w.width(), 10);
  w.clear();
  ASSERT_EQ(w.width(), 9);
  // X Y 258: were an entry made for X (from the code before the clear),
  // 258 would not be "XY".
  w.code('X').code('Y').code(258).end();
  for (char c : std::string("XYXY")) expected.push_back(static_cast<std::uint8_t>(c));
  const Expansion e = expand(w.bytes());
  EXPECT_EQ(e.result, kExpandDone);
  EXPECT_EQ(e.output, expected);
}

TEST_F(Expander, ClearCodeInTheMiddleBySpelledOutWidths) {
  // Short, with every width written out: after the clear, C and D make
  // entry 258 afresh, so 258 is "CD".
  const Bytes stream = CodeStreamWriter()
                           .put('A', 9).put('B', 9).put(256, 9)
                           .put('C', 9).put('D', 9).put(258, 9).put(257, 9).bytes();
  const Expansion e = expand(stream);
  EXPECT_EQ(e.result, kExpandDone);
  EXPECT_EQ(e.output, textBytes("ABCDCD"));
}

// Byte codes only: the first 254 codes are 9 bits wide; the decoder widens
// when its nextCode becomes 511, that is after the 254th code.
Bytes byteCodesWithWidths(int count, int codesAtNineBits) {
  CodeStreamWriter w;
  for (int i = 0; i < count; ++i) w.put(static_cast<std::uint32_t>(i & 0xFF), i < codesAtNineBits ? 9 : 10);
  w.put(257, count <= codesAtNineBits ? 9 : 10);
  return w.bytes();
}

TEST_F(Expander, WidensWhenNextCodeBecomes511NotAt512) {
  Bytes expected;
  for (int i = 0; i < 300; ++i) expected.push_back(static_cast<std::uint8_t>(i & 0xFF));
  const Expansion right = expand(byteCodesWithWidths(300, 254));
  EXPECT_EQ(right.result, kExpandDone);
  EXPECT_EQ(right.output, expected);
  // A stream that widens one code later (at 512) is not read back.
  const Expansion late = expand(byteCodesWithWidths(300, 255));
  EXPECT_NE(late.output, expected);
}

TEST_F(Expander, EveryWidthChangeOfTheProducerRuleAndPastTheFullTable) {
  // 20000 byte codes pass nextCode 511, 1023, 2047, 4095, 8191 and 16383.
  ProducerCodeWriter w;
  Bytes expected;
  std::mt19937 random(7);
  for (int i = 0; i < 20000; ++i) {
    const std::uint8_t b = static_cast<std::uint8_t>(random());
    w.code(b);
    expected.push_back(b);
  }
  EXPECT_EQ(w.width(), 14);
  w.end();
  const Expansion e = expand(w.bytes());
  EXPECT_EQ(e.result, kExpandDone);
  EXPECT_EQ(e.output, expected);
}

TEST_F(Expander, CodesOfTheFullTableBeyondItsEntriesGoAsThePlainDecoderSays) {
  // 16383 names no entry of a full table: the first such code is the
  // previous string and its first byte, and one after it unwinds the empty
  // chain of 16383, not the string just sent.
  ProducerCodeWriter w;
  std::mt19937 random(3);
  for (int i = 0; i < 16200; ++i) w.code(random() % 256);
  ASSERT_EQ(w.width(), 14);
  w.code(300).raw(16383).raw(16383).raw(16383).code('x').code(301).raw(16383).code(302);
  const Bytes stream = w.end().bytes();
  const Expansion want = referenceExpand(stream);
  ASSERT_EQ(want.result, kExpandDone);
  const Expansion got = expand(stream);
  EXPECT_EQ(got.result, kExpandDone);
  EXPECT_TRUE(got.output == want.output);
}

// A run of one byte written as codes that are each equal to nextCode: the
// k-th code stands for k bytes. Returns the stream of `codes` such codes.
ProducerCodeWriter runOfGrowingStrings(int codes) {
  ProducerCodeWriter w;
  w.code('a');
  for (int k = 2; k <= codes; ++k) w.code(static_cast<std::uint32_t>(256 + k));
  return w;
}

std::size_t triangle(std::size_t n) { return n * (n + 1) / 2; }

TEST_F(Expander, StringOfExactly4000BytesFits) {
  ProducerCodeWriter w = runOfGrowingStrings(4000);
  const Expansion e = expand(w.end().bytes());
  EXPECT_EQ(e.result, kExpandDone);
  EXPECT_EQ(e.output.size(), triangle(4000));
  EXPECT_EQ(e.output, Bytes(triangle(4000), 'a'));
}

TEST_F(Expander, StringOf4001BytesFailsAndSendsNoneOfIt) {
  // The 4001st code is again equal to nextCode: previous string + first byte.
  ProducerCodeWriter w = runOfGrowingStrings(4001);
  const Expansion e = expand(w.end().bytes());
  EXPECT_EQ(e.result, kExpandOverflow);
  EXPECT_EQ(e.output.size(), triangle(4000));  // the 4000 strings before it
}

TEST_F(Expander, TableEntryOf4001BytesFailsAndSendsNoneOfIt) {
  // After 4000 growing strings, a byte code makes entry 4257 (4000 + 1
  // bytes); using it, a code below nextCode, overflows.
  ProducerCodeWriter w = runOfGrowingStrings(4000);
  w.code('b').code(4257).end();
  const Expansion e = expand(w.bytes());
  EXPECT_EQ(e.result, kExpandOverflow);
  EXPECT_EQ(e.output.size(), triangle(4000) + 1);
  EXPECT_EQ(e.output.back(), 'b');
}

TEST_F(Expander, StreamCutShortIsTruncatedNotReadAsFFBytes) {
  const Bytes whole = CodeStreamWriter().put('A', 9).put('B', 9).put(257, 9).bytes();  // 27 bits
  ASSERT_EQ(whole.size(), 4u);
  // Without its last byte the end code lacks three bits.
  const Expansion cut = expand(Bytes(whole.begin(), whole.end() - 1));
  EXPECT_EQ(cut.result, kExpandTruncated);
  EXPECT_EQ(cut.output, textBytes("AB"));  // what came before stays sent
  // Only the first code is there: "A", then the failure.
  const Expansion shorter = expand(Bytes(whole.begin(), whole.begin() + 2));
  EXPECT_EQ(shorter.result, kExpandTruncated);
  EXPECT_EQ(shorter.output, textBytes("A"));
  // No bytes at all.
  EXPECT_EQ(expand({}).result, kExpandTruncated);
}

TEST_F(Expander, StreamWithoutEndCodeStopsAtTheEndOfInput) {
  // Byte codes and no end code: the original decoder would go on with FF
  // bytes (code 511 and up) until the stack overflowed.
  ProducerCodeWriter w;
  for (int i = 0; i < 100; ++i) w.code('z');
  const Expansion e = expand(w.bytes());
  EXPECT_EQ(e.result, kExpandTruncated);
  EXPECT_EQ(e.output, Bytes(100, 'z'));
}

TEST_F(Expander, LookAheadPastTheEndIsAllowed) {
  // Eight 9-bit codes end exactly on a byte boundary: the reader looks up to
  // three bytes past the end, which must not count as a cut.
  CodeStreamWriter w;
  for (int i = 0; i < 7; ++i) w.put('0' + static_cast<std::uint32_t>(i), 9);
  w.put(257, 9);
  const Bytes stream = w.bytes();
  ASSERT_EQ(stream.size(), 9u);
  const Expansion e = expand(stream);
  EXPECT_EQ(e.result, kExpandDone);
  EXPECT_EQ(e.output, textBytes("0123456"));
  EXPECT_EQ(e.bytesRead, 9u);
}

TEST_F(Expander, BytesAfterTheEndCodeAreNeverInterpreted) {
  Bytes stream = CodeStreamWriter().put('A', 9).put(257, 9).bytes();
  stream.push_back(0xFF);
  stream.push_back(0x00);
  const Expansion e = expand(stream);
  EXPECT_EQ(e.result, kExpandDone);
  EXPECT_EQ(e.output, textBytes("A"));
}

TEST_F(Expander, FirstCodeOfAStretchIsSentAsItsLowByte) {
  // A damaged start: table code 300 as the first code; its low 8 bits (44)
  // are sent, and no entry is made.
  const Bytes stream = CodeStreamWriter().put(300, 9).put('B', 9).put(257, 9).bytes();
  const Expansion e = expand(stream);
  EXPECT_EQ(e.result, kExpandDone);
  EXPECT_EQ(e.output, (Bytes{44, 'B'}));
}

// A damaged stream that refers to entries never written in this member:
// 'A', then 400 (beyond nextCode: "A" + 'A'), which leaves 400 as previous,
// so entry 259 has prefix 400, never written; then 259.
Bytes streamReferringToUnwrittenEntries() {
  return CodeStreamWriter().put('A', 9).put(400, 9).put(259, 9).put(259, 9).put(257, 9).bytes();
}

TEST_F(Expander, DamagedStreamReadsZerosForUnwrittenEntries) {
  const Expansion e = expand(streamReferringToUnwrittenEntries());
  EXPECT_EQ(e.result, kExpandDone);
  // A; AA; 259, equal to nextCode: string(400) + 'A' = {0, 0} + 'A', since
  // the unwritten 400 has suffix 0 and prefix 0; that makes entry 259 =
  // (400, 0), so the second 259 is {0, 0} + 0.
  EXPECT_EQ(e.output, (Bytes{'A', 'A', 'A', 0, 0, 'A', 0, 0, 0}));
}

TEST_F(Expander, DamagedStreamGivesTheSameBytesWhateverCameBefore) {
  const Expansion fresh = expand(streamReferringToUnwrittenEntries());
  // Fill the tables with a member of other contents (every entry up to 16382).
  ProducerCodeWriter other;
  std::mt19937 random(3);
  for (int i = 0; i < 17000; ++i) other.code(random() % 256);
  ASSERT_EQ(expand(other.end().bytes()).result, kExpandDone);
  for (int run = 0; run < 3; ++run) {
    const Expansion again = expand(streamReferringToUnwrittenEntries());
    EXPECT_EQ(again.result, fresh.result);
    EXPECT_EQ(again.output, fresh.output) << "run " << run;
  }
}

TEST_F(Expander, DamagedStreamAfterAClearReadsTheEntriesOfThisMemberOnly) {
  // Entries written before a clear stay in the tables for the rest of the
  // member; a damaged reference to one reads it the same way every time.
  ProducerCodeWriter w;
  w.code('x').code('y').code('z').code(258).clear();
  w.code('q').raw(450).code(259).end();  // 450 > nextCode; 259 -> prefix 450 (unwritten)
  const Bytes stream = w.bytes();
  EXPECT_EQ(expand(stream).output, referenceExpand(stream).output);
  ProducerCodeWriter other;
  for (int i = 0; i < 3000; ++i) other.code(static_cast<std::uint32_t>((i * 7) % 256));
  ASSERT_EQ(expand(other.end().bytes()).result, kExpandDone);
  EXPECT_EQ(expand(stream).output, referenceExpand(stream).output);
}

TEST_F(Expander, DamagedStreamAfterAClearUnwindsTheEntriesOfTheTableBefore) {
  // After a clear, table code 260 as the first code (its low byte is sent)
  // and then a code equal to nextCode unwind 260 through the chains as the
  // table before the clear left it, whole: its last byte as well.
  ProducerCodeWriter w;
  w.code('x').code('y').code('z').code(258).code(259).clear();
  w.raw(260).raw(258).code('k').end();
  const Bytes stream = w.bytes();
  const Expansion want = referenceExpand(stream);
  ASSERT_EQ(want.result, kExpandDone);
  EXPECT_EQ(expand(stream).output, want.output);
}

TEST_F(Expander, RandomStreamsAgreeWithThePlainDecoder) {
  // Any bytes at all are a stream: the fast paths must give exactly what
  // the plain chain walk gives, bytes and outcome, whatever ran before.
  std::mt19937 random(12345);
  for (int trial = 0; trial < 300; ++trial) {
    Bytes stream(1 + random() % 3000);
    for (std::uint8_t& b : stream) b = static_cast<std::uint8_t>(random());
    // Some streams mostly of small codes, so that they run longer.
    if (trial % 3 == 0) {
      for (std::size_t i = 0; i < stream.size(); i += 2) stream[i] &= 0x3F;
    }
    const Expansion want = referenceExpand(stream);
    const Expansion got = expand(stream);
    ASSERT_EQ(got.result, want.result) << "trial " << trial;
    ASSERT_EQ(got.output, want.output) << "trial " << trial;
  }
}

TEST_F(Expander, ValidStreamsAgreeWithThePlainDecoderPastTheHistory) {
  // A frozen table used long after its entries were made: strings far back
  // in the output come from the chains, near ones from the history, which
  // moves to the front of its buffer several times on the way.
  ProducerCodeWriter w;
  std::mt19937 random(99);
  w.code('a');
  std::uint32_t decoderNext = 258;
  for (int i = 0; i < 250000; ++i) {
    std::uint32_t code;
    if (decoderNext > 300 && random() % 4 != 0) {
      code = 258 + random() % (decoderNext - 258);  // an entry already made
    } else {
      code = random() % 256;
    }
    w.code(code);
    if (decoderNext <= 16382) ++decoderNext;
  }
  const Bytes stream = w.end().bytes();
  const Expansion want = referenceExpand(stream);
  ASSERT_EQ(want.result, kExpandDone);
  ASSERT_GT(want.output.size(), 2 * kHistorySize);
  const Expansion got = expand(stream);
  EXPECT_EQ(got.result, kExpandDone);
  EXPECT_EQ(got.output, want.output);
}

TEST_F(Expander, TablesMadeAgainAfterClearsAgreeWithThePlainDecoderPastTheHistory) {
  // Tables of a few thousand codes, and tables that outlive several moves
  // of the history, each made again after a clear, with codes equal to
  // nextCode among them: a string no longer in the history is unwound
  // through the chains of the table that made it.
  struct Case {
    unsigned seed;
    int clearEvery;  // codes between clear codes
  };
  for (const Case c : {Case{21, 3000}, Case{22, 30000}, Case{23, 90000}}) {
    ProducerCodeWriter w;
    std::mt19937 random(c.seed);
    std::uint32_t decoderNext = 258;
    w.code('a');
    for (int i = 1; i < 270000; ++i) {
      if (i % c.clearEvery == 0) {
        w.clear().code(random() % 256);
        decoderNext = 258;
        continue;
      }
      std::uint32_t code = random() % 256;
      if (random() % 16 == 0) {
        code = decoderNext;  // the previous string and its own first byte
      } else if (decoderNext > 300 && random() % 4 != 0) {
        code = 258 + random() % (decoderNext - 258);
      }
      w.code(code);
      if (decoderNext <= 16382) ++decoderNext;
    }
    const Bytes stream = w.end().bytes();
    const Expansion want = referenceExpand(stream);
    ASSERT_EQ(want.result, kExpandDone) << "seed " << c.seed;
    ASSERT_GT(want.output.size(), 2 * kHistorySize);
    const Expansion got = expand(stream);
    EXPECT_EQ(got.result, kExpandDone) << "seed " << c.seed;
    EXPECT_TRUE(got.output == want.output) << "seed " << c.seed;
  }
}

TEST_F(Expander, SinkThatTakesRunsGetsTheSameBytesInOrder) {
  // A sink with a run overload gets whole strings; the bytes and their order
  // are those a byte sink gets, on sound and on damaged streams.
  std::mt19937 random(5);
  std::vector<Bytes> streams{streamReferringToUnwrittenEntries()};
  ProducerCodeWriter w = runOfGrowingStrings(300);
  streams.push_back(w.code('k').code(300).end().bytes());
  for (int i = 0; i < 50; ++i) {
    Bytes stream(2000);
    for (std::uint8_t& b : stream) b = static_cast<std::uint8_t>(random() & (i % 2 ? 0xFF : 0x3F));
    streams.push_back(stream);
  }
  for (const Bytes& stream : streams) {
    struct RunSink {
      Bytes* out;
      std::size_t* runs;
      std::uint8_t* sink;
      void operator()(std::uint8_t b) const { out->push_back(b); }
      void operator()(const std::uint8_t* bytes, std::size_t count) const {
        out->insert(out->end(), bytes, bytes + count);
        ++*runs;
        // The promise to run sinks: kRunReadable bytes may be read from any
        // run (the sanitizer build checks that they are there).
        std::uint8_t probe = 0;
        for (std::size_t i = 0; i < kRunReadable; ++i) probe ^= bytes[i];
        *sink ^= probe;
      }
    };
    Bytes output;
    std::size_t runs = 0;
    std::uint8_t probes = 0;
    std::size_t at = 0;
    const int result = expandStream(
        tables_, [&]() -> int { return at < stream.size() ? stream[at++] : -1; },
        RunSink{&output, &runs, &probes});
    const Expansion want = expand(stream);
    EXPECT_EQ(result, want.result);
    EXPECT_EQ(output, want.output);
    if (!want.output.empty()) {
      EXPECT_GT(runs, 0u);
    }
  }
}

TEST(ExpansionTables, ReservesOnceAndKeepsWhatIsThere) {
  ExpansionTables tables;
  ASSERT_TRUE(reserveExpansionTables(tables, false));
  EXPECT_NE(tables.prefixTable, nullptr);
  EXPECT_NE(tables.suffixTable, nullptr);
  EXPECT_EQ(tables.decodeStack, nullptr);
  std::uint16_t* const prefix = tables.prefixTable;
  ASSERT_TRUE(reserveExpansionTables(tables, true));
  EXPECT_EQ(tables.prefixTable, prefix);
  EXPECT_NE(tables.decodeStack, nullptr);
  releaseExpansionTables(tables);
  EXPECT_EQ(tables.prefixTable, nullptr);
}

}  // namespace
}  // namespace qrz

// A member streamed through the window of parts: the stream is the one made
// of the same bytes in memory, however the input comes in pieces and
// however many cores code it; the window holds only a few parts; a read or
// write that fails ends the stream with its outcome.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "lzw_encoder.h"
#include "support/test_data.h"

#ifdef __linux__
#include <sched.h>
#endif

namespace qrz {
namespace {

using Bytes = std::vector<std::uint8_t>;
using pk::StreamOutcome;

// Text, noise and runs: parts that clear often, seldom and in between.
Bytes mixedInput(std::size_t each) {
  return test::joined({test::syntheticText(each, 21), test::randomBytes(each, 22), test::byteRuns(each, 3000, 23)});
}

// An input handed out `piece` bytes a call at most, counting how far ahead
// of the parts written the reading ever ran.
class PiecewiseInput {
 public:
  PiecewiseInput(const Bytes& data, std::size_t piece) : data_(data), piece_(piece) {}

  pk::StreamEnds ends(std::size_t partSize) {
    pk::StreamEnds ends;
    ends.read = [this, partSize](std::uint8_t* buffer, std::size_t room) {
      const std::size_t count = std::min({room, piece_, data_.size() - at_});
      std::copy(data_.begin() + static_cast<std::ptrdiff_t>(at_),
                data_.begin() + static_cast<std::ptrdiff_t>(at_ + count), buffer);
      at_ += count;
      furthestAhead_ = std::max(furthestAhead_, at_ - std::min(at_, writes_ * partSize));
      return static_cast<std::ptrdiff_t>(count);
    };
    ends.write = [this](const std::uint8_t* bytes, std::size_t count) {
      written_.insert(written_.end(), bytes, bytes + count);
      ++writes_;
      return true;
    };
    return ends;
  }

  const Bytes& written() const { return written_; }
  std::size_t writes() const { return writes_; }  // one per part joined
  std::size_t furthestAhead() const { return furthestAhead_; }

 private:
  const Bytes& data_;
  std::size_t piece_;
  std::size_t at_ = 0;
  Bytes written_;
  std::size_t writes_ = 0;
  std::size_t furthestAhead_ = 0;  // bytes read beyond those of the parts written, at most
};

TEST(PartPipeline, StreamedAsInMemoryWhateverThePiecesOfInput) {
  const Bytes data = mixedInput(120000);
  for (std::size_t partSize : {std::size_t{0}, std::size_t{1000}, std::size_t{50000}, data.size(),
                               data.size() - 1, data.size() / 3}) {
    pk::EncoderOptions options;
    options.partSize = partSize;
    const pk::EncodedStream expected = pk::encodeStream(data, options);
    for (std::size_t piece : {std::size_t{1}, std::size_t{4093}, data.size()}) {
      if (piece == 1 && partSize != 1000) continue;  // a byte a call is slow; once is enough
      SCOPED_TRACE("parts of " + std::to_string(partSize) + ", pieces of " + std::to_string(piece));
      PiecewiseInput input(data, piece);
      const pk::StreamedMember member = pk::encodeStreamed(input.ends(partSize), options);
      EXPECT_EQ(member.outcome, StreamOutcome::done);
      EXPECT_EQ(member.inputBytes, data.size());
      EXPECT_EQ(member.streamBytes, expected.bytes.size());
      EXPECT_TRUE(input.written() == expected.bytes);
      EXPECT_EQ(member.clearCodes, expected.clearCodes);
      EXPECT_EQ(member.dataCodes, expected.dataCodes);
    }
  }
}

TEST(PartPipeline, ReadsAheadOnlyAWindowOfParts) {
  // 200 parts; the window holds a part per core and one more.
  const Bytes data = test::syntheticText(200 * 2000, 24);
  pk::EncoderOptions options;
  options.partSize = 2000;
  PiecewiseInput input(data, 700);
  const pk::StreamedMember member = pk::encodeStreamed(input.ends(options.partSize), options);
  ASSERT_EQ(member.outcome, StreamOutcome::done);
  EXPECT_LE(input.furthestAhead(), (std::thread::hardware_concurrency() + 2) * options.partSize);
  EXPECT_GE(input.writes(), 2u) << "the stream goes out as its parts are coded, not at the end";
}

// An input that fails after `failAt` bytes, or an output that refuses its
// `refuseWrite`th write: the stream ends with that outcome, all its threads
// ended.
TEST(PartPipeline, AFailingReadOrWriteEndsTheStream) {
  const Bytes data = mixedInput(100000);
  const struct {
    const char* label;
    std::size_t failAt;       // SIZE_MAX: never
    std::size_t refuseWrite;  // SIZE_MAX: never
    StreamOutcome outcome;
  } cases[] = {
      {"read fails at once", 0, SIZE_MAX, StreamOutcome::readFailed},
      {"read fails in the first part", 5000, SIZE_MAX, StreamOutcome::readFailed},
      {"read fails some parts on", 150000, SIZE_MAX, StreamOutcome::readFailed},
      {"first write refused", SIZE_MAX, 0, StreamOutcome::writeFailed},
      {"a later write refused", SIZE_MAX, 3, StreamOutcome::writeFailed},
  };
  for (const auto& c : cases) {
    for (std::size_t partSize : {std::size_t{20000}, data.size() * 2}) {
      SCOPED_TRACE(std::string(c.label) + ", parts of " + std::to_string(partSize));
      std::size_t at = 0, writes = 0;
      pk::StreamEnds ends;
      ends.read = [&](std::uint8_t* buffer, std::size_t room) -> std::ptrdiff_t {
        if (at >= c.failAt) return -1;
        const std::size_t count = std::min({room, data.size() - at, c.failAt - at});
        std::copy(data.begin() + static_cast<std::ptrdiff_t>(at),
                  data.begin() + static_cast<std::ptrdiff_t>(at + count), buffer);
        at += count;
        return static_cast<std::ptrdiff_t>(count);
      };
      ends.write = [&](const std::uint8_t*, std::size_t) { return writes++ != c.refuseWrite; };
      pk::EncoderOptions options;
      options.partSize = partSize;
      const pk::StreamedMember member = pk::encodeStreamed(ends, options);
      if (c.refuseWrite == 3 && partSize > data.size()) {
        EXPECT_EQ(member.outcome, StreamOutcome::done) << "one part is one write";
      } else {
        EXPECT_EQ(member.outcome, c.outcome);
      }
    }
  }
}

TEST(PartPipeline, EmptyInputWritesNothing) {
  const Bytes none;
  PiecewiseInput input(none, 10);
  const pk::StreamedMember member = pk::encodeStreamed(input.ends(100), {});
  EXPECT_EQ(member.outcome, StreamOutcome::done);
  EXPECT_EQ(member.inputBytes, 0u);
  EXPECT_EQ(member.streamBytes, 0u);
  EXPECT_TRUE(input.written().empty());
}

TEST(PartPipeline, ToldOfEveryPartOfALongInputOnly) {
  const Bytes data = test::syntheticText(10500, 25);
  pk::EncoderOptions options;
  options.partSize = 1000;
  std::size_t told = 0, calls = 0;
  options.partCoded = [&](std::size_t bytes) {
    told += bytes;
    ++calls;
  };
  pk::encodeStream(data, options);
  EXPECT_EQ(told, data.size());
  EXPECT_EQ(calls, 11u);
  calls = 0;
  options.partSize = data.size() + 1;
  pk::encodeStream(data, options);
  EXPECT_EQ(calls, 0u) << "an input in one part is not in parts";
}

#ifdef __linux__
// Held to one core, the process codes its parts on one helper: the stream
// is the one of many cores.
TEST(PartPipeline, TheSameStreamOnOneCoreAsOnAll) {
  const Bytes data = mixedInput(200000);
  pk::EncoderOptions options;
  options.partSize = 30000;
  for (bool tight : {false, true}) {
    SCOPED_TRACE(tight ? "tight" : "quick");
    options.tight = tight;
    const pk::EncodedStream all = pk::encodeStream(data, options);
    cpu_set_t before, one;
    ASSERT_EQ(::sched_getaffinity(0, sizeof before, &before), 0);
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
      if (CPU_ISSET(cpu, &before)) {
        CPU_SET(cpu, &one);
        break;
      }
    }
    ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
    const pk::EncodedStream single = pk::encodeStream(data, options);
    ASSERT_EQ(::sched_setaffinity(0, sizeof before, &before), 0);
    EXPECT_TRUE(single.bytes == all.bytes);
  }
}
#endif

}  // namespace
}  // namespace qrz

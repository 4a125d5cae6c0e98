// A member's input through a window of parts: the caller's thread reads
// each part into a free slot of the window and writes the parts' codes in
// order, joined into one stream, while helper threads code the parts read.
// A slot is free again once its part is written, so no more than the
// window's parts are held at once, whatever the member's size; and since
// every part is coded alone, the stream does not depend on how many threads
// coded it.
#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "bit_writer.h"
#include "lzw_encoder.h"
#include "part_coder.h"

#ifdef __linux__
#include <sched.h>
#endif

namespace qrz::pk {
namespace {

constexpr std::uint32_t kClearCode = 256;
constexpr std::uint32_t kEndCode = 257;

// Parts read beyond those being coded: one, so that a helper finds the
// next part there when it is done, and the reading never waits on a
// coder.
constexpr std::size_t kPartsReadAhead = 1;

// The cores this process may run on: a process held to a few cores by its
// affinity mask gets no more threads than those, which would only take
// turns on them and share their caches.
std::size_t usableCores() {
#ifdef __linux__
  cpu_set_t mask;
  CPU_ZERO(&mask);
  if (sched_getaffinity(0, sizeof mask, &mask) == 0) return static_cast<std::size_t>(std::max(1, CPU_COUNT(&mask)));
#endif
  return std::max(1u, std::thread::hardware_concurrency());
}

// A part's input, left unfilled: a member of a few bytes touches a page of
// it, not the part's 4 MB. Null when there is no memory for it.
using PartInput = std::unique_ptr<std::uint8_t[]>;

PartInput newPartInput(std::size_t size) {
  try {
    return std::make_unique_for_overwrite<std::uint8_t[]>(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// Reads until `room` bytes are there or the input ends: the count, or -1.
std::ptrdiff_t fill(const StreamEnds& ends, std::uint8_t* buffer, std::size_t room) {
  std::size_t got = 0;
  while (got < room) {
    const std::ptrdiff_t piece = ends.read(buffer + got, room - got);
    if (piece < 0) return -1;
    if (piece == 0) break;
    got += static_cast<std::size_t>(piece);
  }
  return static_cast<std::ptrdiff_t>(got);
}

// The parts' codes joined, each after the clear code that ends the one
// before and the last before the end code; whole bytes go out as soon as a
// part is joined.
class StreamJoiner {
 public:
  StreamJoiner(const StreamEnds& ends, StreamedMember& member) : ends_(ends), member_(member), writer_(pending_) {}

  bool join(const CodedPart& part, bool last) {
    writer_.append(part.bytes, part.bits);
    writer_.put(last ? kEndCode : kClearCode, part.closingWidth);
    member_.dataCodes += part.facts.dataCodes;
    member_.clearCodes += part.facts.clearCodes + (last ? 0 : 1);
    member_.widestCode = std::max({member_.widestCode, part.facts.widestCode, part.closingWidth});
    member_.tableFilled = member_.tableFilled || part.facts.tableFilled;
    if (last) writer_.finish();
    return flush();
  }

 private:
  bool flush() {
    if (pending_.empty()) return true;
    if (!ends_.write(pending_.data(), pending_.size())) return false;
    member_.streamBytes += pending_.size();
    pending_.clear();
    return true;
  }

  const StreamEnds& ends_;
  StreamedMember& member_;
  std::vector<std::uint8_t> pending_;
  BitWriter writer_;
};

// A part in the window: read, then coded, then written and free again;
// its buffers serve the parts after it.
struct Slot {
  PartInput input;
  std::size_t length = 0;
  bool coded = false;
  PartBuffers buffers;
  const CodedPart* part = nullptr;  // in buffers, once coded
};

class PartPipeline {
 public:
  PartPipeline(const StreamEnds& ends, const EncoderOptions& options, StreamedMember& member)
      : ends_(ends), options_(options), member_(member), joiner_(ends, member),
        helpersWanted_(usableCores()), slots_(helpersWanted_ + kPartsReadAhead) {}

  ~PartPipeline() { stopHelpers(); }
  PartPipeline(const PartPipeline&) = delete;
  PartPipeline& operator=(const PartPipeline&) = delete;

  // The first part is read already (`first`, partSize bytes, more to come).
  void run(PartInput first) {
    slots_[0].input = std::move(first);
    slots_[0].length = options_.partSize;
    member_.inputBytes = options_.partSize;
    queuePart();
    while (member_.outcome == StreamOutcome::done) {
      readAhead();
      if (member_.outcome != StreamOutcome::done || written_ == read_) return;
      writeNextPart();
    }
  }

 private:
  void readAhead() {
    while (!ended_ && read_ - written_ < slots_.size()) {
      Slot& slot = slots_[read_ % slots_.size()];
      if (!slot.input) slot.input = newPartInput(options_.partSize);
      if (!slot.input) {
        member_.outcome = StreamOutcome::outOfMemory;
        return;
      }
      const std::ptrdiff_t got = fill(ends_, slot.input.get(), options_.partSize);
      if (got < 0) {
        member_.outcome = StreamOutcome::readFailed;
        return;
      }
      ended_ = static_cast<std::size_t>(got) < options_.partSize;
      if (got == 0) return;
      slot.length = static_cast<std::size_t>(got);
      member_.inputBytes += slot.length;
      queuePart();
    }
  }

  // Hands part read_ to the helpers, starting one more while there are
  // fewer than the cores and parts in flight; where none can be started
  // this thread codes the part itself.
  void queuePart() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      queued_.push_back(read_);
    }
    ++read_;
    work_.notify_one();
    if (helpers_.size() < std::min(helpersWanted_, read_ - written_)) {
      try {
        helpers_.emplace_back([this] { serve(); });
      } catch (const std::system_error&) {
        helpersWanted_ = helpers_.size();
      }
    }
    if (helpers_.empty()) codeQueued();
  }

  void codeQueued() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!queued_.empty()) codeOne(lock);
  }

  // Takes the first queued part and codes it with the lock released.
  void codeOne(std::unique_lock<std::mutex>& lock) {
    const std::size_t index = queued_.front();
    queued_.pop_front();
    Slot& slot = slots_[index % slots_.size()];
    lock.unlock();
    const CodedPart& part = codePart(slot.input.get(), slot.length, options_, false, slot.buffers);
    if (options_.partCoded) {
      const std::lock_guard<std::mutex> told(toldMutex_);
      options_.partCoded(slot.length);
    }
    lock.lock();
    slot.part = &part;
    slot.coded = true;
    done_.notify_all();
  }

  void serve() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      work_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
      if (stopping_) return;
      codeOne(lock);
    }
  }

  // Whether the part is the last is known once the part after it is read
  // or the input has ended.
  void writeNextPart() {
    Slot& slot = slots_[written_ % slots_.size()];
    {
      std::unique_lock<std::mutex> lock(mutex_);
      done_.wait(lock, [&] { return slot.coded; });
    }
    const bool last = ended_ && written_ + 1 == read_;
    if (!joiner_.join(*slot.part, last)) member_.outcome = StreamOutcome::writeFailed;
    slot.part = nullptr;
    slot.coded = false;
    ++written_;
  }

  void stopHelpers() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    work_.notify_all();
    for (std::thread& helper : helpers_) helper.join();
  }

  const StreamEnds& ends_;
  const EncoderOptions& options_;
  StreamedMember& member_;
  StreamJoiner joiner_;
  std::size_t helpersWanted_;
  std::vector<Slot> slots_;  // part i in slot i % size
  std::size_t read_ = 0;     // parts read
  std::size_t written_ = 0;  // parts written
  bool ended_ = false;       // the input has ended
  std::mutex mutex_;         // guards queued_, stopping_ and each slot's part and coded
  std::mutex toldMutex_;     // one partCoded call at a time
  std::condition_variable work_;  // a part queued, or stopping
  std::condition_variable done_;  // a part coded
  std::deque<std::size_t> queued_;
  bool stopping_ = false;
  std::vector<std::thread> helpers_;
};

// The whole input as one part: the ratio checks' fresh side on a second
// thread, since no other part is coded beside it.
void codeAlone(const std::uint8_t* input, std::size_t length, const StreamEnds& ends, const EncoderOptions& options,
               StreamedMember& member) {
  member.inputBytes = length;
  if (length == 0) return;
  PartBuffers buffers;
  const CodedPart& part = codePart(input, length, options, true, buffers);
  StreamJoiner joiner(ends, member);
  if (!joiner.join(part, true)) member.outcome = StreamOutcome::writeFailed;
}

// Without parts: the input read whole, however long.
StreamedMember encodeWhole(const StreamEnds& ends, const EncoderOptions& options) {
  StreamedMember member;
  std::vector<std::uint8_t> input;
  try {
    std::uint8_t buffer[1 << 16];
    for (;;) {
      const std::ptrdiff_t got = ends.read(buffer, sizeof buffer);
      if (got < 0) {
        member.outcome = StreamOutcome::readFailed;
        return member;
      }
      if (got == 0) break;
      input.insert(input.end(), buffer, buffer + got);
    }
  } catch (const std::bad_alloc&) {
    member.outcome = StreamOutcome::outOfMemory;
    return member;
  }
  codeAlone(input.data(), input.size(), ends, options, member);
  return member;
}

}  // namespace

StreamedMember encodeStreamed(const StreamEnds& ends, const EncoderOptions& options) {
  if (options.partSize == 0) return encodeWhole(ends, options);
  StreamedMember member;
  PartInput first = newPartInput(options.partSize);
  if (!first) {
    member.outcome = StreamOutcome::outOfMemory;
    return member;
  }
  const std::ptrdiff_t got = fill(ends, first.get(), options.partSize);
  if (got < 0) {
    member.outcome = StreamOutcome::readFailed;
    return member;
  }
  if (static_cast<std::size_t>(got) < options.partSize) {
    codeAlone(first.get(), static_cast<std::size_t>(got), ends, options, member);
    return member;
  }
  PartPipeline pipeline(ends, options, member);
  pipeline.run(std::move(first));
  return member;
}

EncodedStream encodeStream(const std::uint8_t* data, std::size_t size, const EncoderOptions& options) {
  EncodedStream stream;
  std::size_t at = 0;
  StreamEnds ends;
  ends.read = [&](std::uint8_t* buffer, std::size_t room) {
    const std::size_t piece = std::min(room, size - at);
    std::copy(data + at, data + at + piece, buffer);
    at += piece;
    return static_cast<std::ptrdiff_t>(piece);
  };
  ends.write = [&](const std::uint8_t* bytes, std::size_t count) {
    stream.bytes.insert(stream.bytes.end(), bytes, bytes + count);
    return true;
  };
  if (size > 0) stream.bytes.reserve(size / 2 + 16);
  const StreamedMember member = encodeStreamed(ends, options);
  static_cast<StreamFacts&>(stream) = member;
  return stream;
}

}  // namespace qrz::pk

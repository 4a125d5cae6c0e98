// Expansion speed in MB/s of output, on 64 MB each of text, binary and
// highly repetitive data, into a counting sink (the decoder's own cost),
// into a buffering sink like the unpacker's, and into the same buffer
// filled in runs from input lent in blocks, as the unpacker does. The data are packed once with
// pkqrz's encoder before the timing starts.
//
// Text and binaries come from this machine (C headers under /usr/include,
// programs in /usr/bin), read in name order so that runs are comparable;
// where there is too little, the rest is made up. Other files can be given:
//   expander_bench --text=FILE --binary=FILE [benchmark options]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "expander.h"
#include "lzw_encoder.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kDataSize = 64u << 20;

std::string textFile;
std::string binaryFile;

void appendFile(Bytes& data, const fs::path& path, std::size_t limit) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> buffer(1 << 16);
  while (data.size() < limit && in) {
    in.read(buffer.data(), static_cast<std::streamsize>(
                               std::min<std::size_t>(buffer.size(), limit - data.size())));
    data.insert(data.end(), buffer.begin(), buffer.begin() + in.gcount());
  }
}

// Files under `root` accepted by `wanted`, in name order, until `limit` bytes.
template <class Wanted>
Bytes collect(const fs::path& root, Wanted wanted, bool recursive) {
  std::vector<fs::path> paths;
  std::error_code error;
  if (recursive) {
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
      if (it->is_regular_file(error) && !it->is_symlink(error) && wanted(*it)) paths.push_back(it->path());
    }
  } else {
    for (auto it = fs::directory_iterator(root, error); !error && it != fs::directory_iterator();
         it.increment(error)) {
      if (it->is_regular_file(error) && !it->is_symlink(error) && wanted(*it)) paths.push_back(it->path());
    }
  }
  std::sort(paths.begin(), paths.end());
  Bytes data;
  for (const fs::path& path : paths) {
    if (data.size() >= kDataSize) break;
    appendFile(data, path, kDataSize);
  }
  return data;
}

// Fills up to 64 MB by repeating what there is (or noise when there is none).
void fill(Bytes& data) {
  if (data.empty()) {
    std::mt19937 random(1);
    data.resize(kDataSize);
    for (std::uint8_t& b : data) b = static_cast<std::uint8_t>(random() % 64 + (random() % 3 ? 32 : 0));
    return;
  }
  const std::size_t have = data.size();
  while (data.size() < kDataSize) {
    data.insert(data.end(), data.begin(), data.begin() + static_cast<long>(std::min(have, kDataSize - data.size())));
  }
}

Bytes textData() {
  Bytes data;
  if (!textFile.empty()) {
    appendFile(data, textFile, kDataSize);
  } else {
    data = collect("/usr/include", [](const fs::directory_entry& e) {
      return e.path().extension() == ".h";
    }, true);
  }
  fill(data);
  return data;
}

Bytes binaryData() {
  Bytes data;
  if (!binaryFile.empty()) {
    appendFile(data, binaryFile, kDataSize);
  } else {
    data = collect("/usr/bin", [](const fs::directory_entry& e) {
      std::error_code error;
      return e.file_size(error) > 100000;
    }, false);
  }
  fill(data);
  return data;
}

// Runs of one byte value, 1 to 3000 long: highly repetitive.
Bytes repetitiveData() {
  std::mt19937 random(1);
  Bytes data;
  data.reserve(kDataSize);
  while (data.size() < kDataSize) {
    const std::uint8_t value = static_cast<std::uint8_t>(random());
    const std::size_t run = std::min<std::size_t>(1 + random() % 3000, kDataSize - data.size());
    data.insert(data.end(), run, value);
  }
  return data;
}

struct Packed {
  std::size_t size = 0;
  Bytes stream;
};

const Packed& packed(int kind) {
  static Packed sets[3];
  Packed& set = sets[kind];
  if (set.stream.empty()) {
    const Bytes data = kind == 0 ? textData() : kind == 1 ? binaryData() : repetitiveData();
    set.size = data.size();
    set.stream = qrz::pk::encodeStream(data).bytes;
  }
  return set;
}

const char* const kKindNames[] = {"text", "binary", "repetitive"};

void reportSizes(benchmark::State& state, const Packed& set) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(set.size));
  state.counters["stream_MB"] = static_cast<double>(set.stream.size()) / 1e6;
  state.SetLabel(kKindNames[state.range(0)]);
}

void expandIntoCountingSink(benchmark::State& state) {
  const Packed& set = packed(static_cast<int>(state.range(0)));
  qrz::ExpansionTables tables;
  if (!qrz::reserveExpansionTables(tables, true)) {
    state.SkipWithError("Out of memory");
    return;
  }
  for (auto _ : state) {
    const std::uint8_t* in = set.stream.data();
    const std::uint8_t* const end = in + set.stream.size();
    std::size_t count = 0;
    const int result = qrz::expandStream(
        tables, [&]() -> int { return in < end ? *in++ : -1; }, [&](std::uint8_t) { ++count; });
    benchmark::DoNotOptimize(count);
    if (result != qrz::kExpandDone || count != set.size) state.SkipWithError("bad round trip");
  }
  reportSizes(state, set);
  qrz::releaseExpansionTables(tables);
}

// A sink like the unpacker's putOutputByte: a 32 KB buffer handed on when full.
struct BufferSink {
  std::uint8_t buffer[32768];
  std::size_t used = 0;
  std::uint64_t total = 0;
  void flush() {
    benchmark::DoNotOptimize(buffer);
    total += used;
    used = 0;
  }
};

void expandIntoBufferSink(benchmark::State& state) {
  const Packed& set = packed(static_cast<int>(state.range(0)));
  qrz::ExpansionTables tables;
  if (!qrz::reserveExpansionTables(tables, true)) {
    state.SkipWithError("Out of memory");
    return;
  }
  static BufferSink sink;
  for (auto _ : state) {
    const std::uint8_t* in = set.stream.data();
    const std::uint8_t* const end = in + set.stream.size();
    sink.total = 0;
    const int result = qrz::expandStream(
        tables, [&]() -> int { return in < end ? *in++ : -1; },
        [&](std::uint8_t b) {
          sink.buffer[sink.used++] = b;
          if (sink.used == sizeof sink.buffer) sink.flush();
        });
    sink.flush();
    if (result != qrz::kExpandDone || sink.total != set.size) state.SkipWithError("bad round trip");
  }
  reportSizes(state, set);
  qrz::releaseExpansionTables(tables);
}

// The same buffer, filled by runs (a sink that also takes runs), from input
// lent a block at a time: the unpacker's way.
constexpr std::size_t kInputBlock = 65504;
void expandIntoRunSink(benchmark::State& state) {
  const Packed& set = packed(static_cast<int>(state.range(0)));
  qrz::ExpansionTables tables;
  if (!qrz::reserveExpansionTables(tables, true)) {
    state.SkipWithError("Out of memory");
    return;
  }
  static BufferSink sink;
  struct RunSink {
    void operator()(std::uint8_t b) const {
      sink.buffer[sink.used++] = b;
      if (sink.used == sizeof sink.buffer) sink.flush();
    }
    void operator()(const std::uint8_t* bytes, std::size_t count) const {
      // Most strings are short: one fixed-size copy, which the compiler
      // inlines (the expander lets a run sink read qrz::kRunReadable bytes
      // of any run), while the buffer has room for it; the bytes copied past
      // `count` are overwritten later.
      if (count <= qrz::kRunReadable && sizeof sink.buffer - sink.used >= qrz::kRunReadable) {
        std::memcpy(sink.buffer + sink.used, bytes, qrz::kRunReadable);
        sink.used += count;
        if (sink.used == sizeof sink.buffer) sink.flush();
        return;
      }
      while (count > 0) {
        const std::size_t part = std::min(count, sizeof sink.buffer - sink.used);
        std::memcpy(sink.buffer + sink.used, bytes, part);
        sink.used += part;
        bytes += part;
        count -= part;
        if (sink.used == sizeof sink.buffer) sink.flush();
      }
    }
  };
  for (auto _ : state) {
    const std::uint8_t* in = set.stream.data();
    const std::uint8_t* const end = in + set.stream.size();
    sink.total = 0;
    // The input lent in blocks of the unpacker's transfer buffer size.
    auto blocks = [&](const std::uint8_t*& begin, const std::uint8_t*& blockEnd) {
      if (in == end) return false;
      begin = in;
      in += std::min<std::size_t>(kInputBlock, static_cast<std::size_t>(end - in));
      blockEnd = in;
      return true;
    };
    const int result = qrz::expandStream(tables, blocks, RunSink{});
    sink.flush();
    if (result != qrz::kExpandDone || sink.total != set.size) state.SkipWithError("bad round trip");
  }
  reportSizes(state, set);
  qrz::releaseExpansionTables(tables);
}

BENCHMARK(expandIntoCountingSink)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(expandIntoBufferSink)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(expandIntoRunSink)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--text=", 7) == 0) {
      textFile = argv[i] + 7;
    } else if (std::strncmp(argv[i], "--binary=", 9) == 0) {
      binaryFile = argv[i] + 9;
    } else {
      rest.push_back(argv[i]);
    }
  }
  int restCount = static_cast<int>(rest.size());
  benchmark::Initialize(&restCount, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

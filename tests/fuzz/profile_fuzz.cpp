// Fuzz target: the profile reader. The input is a profile file on drive F:;
// the section list is read, then each section's key list, each key as a
// text and as a number, and names and defaults taken from the input itself,
// with buffers of several sizes that end exactly where their size says.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "host_scratch.h"
#include "platform/profile_functions.h"

namespace {

using qrz::platform::GetPrivateProfileIntA;
using qrz::platform::GetPrivateProfileStringA;

constexpr const char* kFileName = "F:\\FUZZ.INI";
constexpr std::size_t kNamesRead = 8;  // sections, and keys per section
constexpr std::uint32_t kBufferSizes[] = {0, 1, 2, 3, 8, 300};
constexpr std::uint32_t kWholeList = 70000;  // more than any input holds

// One read into a heap buffer of exactly `size` bytes; checks what every
// answer promises: no more than size - 1 characters, a NUL after them.
std::string read(const char* section, const char* key, const char* defaultValue, std::uint32_t size) {
  const auto buffer = std::make_unique<char[]>(size == 0 ? 1 : size);
  const std::uint32_t got = GetPrivateProfileStringA(section, key, defaultValue, buffer.get(), size, kFileName);
  if (size == 0) return {};
  if (got >= size || buffer[got] != '\0') std::abort();
  return std::string(buffer.get(), got);
}

// The names of a NUL-separated list, at most kNamesRead of them.
std::vector<std::string> namesOf(const std::string& list) {
  std::vector<std::string> names;
  for (std::size_t at = 0; at < list.size() && names.size() < kNamesRead;) {
    const std::size_t end = list.find('\0', at);
    names.push_back(list.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return names;
}

void readKey(const std::string& section, const std::string& key) {
  for (std::uint32_t size : {1u, 3u, 300u}) read(section.c_str(), key.c_str(), "  default  ", size);
  (void)GetPrivateProfileIntA(section.c_str(), key.c_str(), -7, kFileName);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ::setenv("QRZ_DRIVES", ("F=" + qrz::fuzz::scratchFolder()).c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qrz::fuzz::writeHostFile(qrz::fuzz::scratchFolder() + "/FUZZ.INI", data, size);
  for (std::uint32_t bufferSize : kBufferSizes) read(nullptr, nullptr, nullptr, bufferSize);
  for (const std::string& section : namesOf(read(nullptr, nullptr, "", kWholeList))) {
    for (std::uint32_t bufferSize : kBufferSizes) read(section.c_str(), nullptr, "none", bufferSize);
    for (const std::string& key : namesOf(read(section.c_str(), nullptr, "", kWholeList))) readKey(section, key);
  }
  // Names and a default made of the input's first bytes (NULs cut them).
  const std::string head(reinterpret_cast<const char*>(data), size < 64 ? size : 64);
  readKey(head, head);
  readKey(head.substr(head.size() / 2), head.substr(0, head.size() / 2));
  read("none", "none", head.c_str(), 300);
  return 0;
}

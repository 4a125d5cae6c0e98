// The profile functions when memory runs out part-way: their failure
// answers, and nothing of the caller's left in an undefined state. This
// program replaces the global allocation functions, so that requests from
// a given size on fail while a test asks for it; it is a program of its
// own so that no other test runs with them.
#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>
#include <string>

#include <gtest/gtest.h>

#include "platform/profile_functions.h"
#include "support/scratch.h"

namespace {

std::atomic<std::size_t> refusedFrom{std::numeric_limits<std::size_t>::max()};

// Requests of `bytes` or more fail while it lives.
class ScopedMemoryLimit {
 public:
  explicit ScopedMemoryLimit(std::size_t bytes) { refusedFrom = bytes; }
  ~ScopedMemoryLimit() { refusedFrom = std::numeric_limits<std::size_t>::max(); }
  ScopedMemoryLimit(const ScopedMemoryLimit&) = delete;
  ScopedMemoryLimit& operator=(const ScopedMemoryLimit&) = delete;
};

void* allocate(std::size_t size) {
  if (size >= refusedFrom) throw std::bad_alloc();
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }

namespace qrz::platform {
namespace {

using testing::readFile;
using testing::ScopedSetting;
using testing::TempFolder;
using testing::writeFile;

constexpr std::size_t kLimit = 1 << 20;

// An installation script too large to be read in the memory left.
class MemoryExhaustion : public ::testing::Test {
 protected:
  MemoryExhaustion() : drives_("QRZ_DRIVES", "C=" + c_.path()) {
    script_ = "[setup]\r\nNAME=Quorix/NT\r\nNDISKS=3\r\n[padding]\r\n";
    while (script_.size() < 4 * kLimit) script_ += "line=" + std::string(70, 'x') + "\r\n";
    writeFile(c_ / "install.ins", script_);
  }
  TempFolder c_;
  ScopedSetting drives_;
  std::string script_;
};

TEST_F(MemoryExhaustion, AFailedReadLeavesTheEmptyText) {
  char buffer[16] = "untouched";
  {
    const ScopedMemoryLimit limit(kLimit);
    EXPECT_EQ(GetPrivateProfileStringA("setup", "NAME", "dflt", buffer, sizeof buffer, "C:\\install.ins"), 0u);
  }
  EXPECT_EQ(buffer[0], '\0');
  // A buffer of no size is still left alone.
  char none[4] = "abc";
  {
    const ScopedMemoryLimit limit(kLimit);
    EXPECT_EQ(GetPrivateProfileStringA("setup", "NAME", "dflt", none, 0, "C:\\install.ins"), 0u);
  }
  EXPECT_STREQ(none, "abc");
  // With memory enough, the same read succeeds.
  EXPECT_EQ(GetPrivateProfileStringA("setup", "NAME", "dflt", buffer, sizeof buffer, "C:\\install.ins"), 9u);
  EXPECT_STREQ(buffer, "Quorix/NT");
}

TEST_F(MemoryExhaustion, AFailedIntegerReadGivesTheDefault) {
  const ScopedMemoryLimit limit(kLimit);
  EXPECT_EQ(GetPrivateProfileIntA("setup", "NDISKS", 7, "C:\\install.ins"), 7u);
}

TEST_F(MemoryExhaustion, AFailedWriteLeavesTheFileAsItWas) {
  {
    const ScopedMemoryLimit limit(kLimit);
    EXPECT_FALSE(WritePrivateProfileStringA("setup", "USERINS", "1", "C:\\install.ins"));
  }
  EXPECT_EQ(readFile(c_ / "install.ins"), script_);
}

}  // namespace
}  // namespace qrz::platform

/*
 * Checks how transfer buffers shrink when memory is short. budgetAllocate replaces the real
 * allocator and draws on bytesLeft, which each test sets before it allocates.
 */
#include "transfer_buffers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace qrz {
namespace {

// A heap that can hand out only so many bytes in all.
std::size_t bytesLeft = 0;
std::vector<void*> handedOut;

void* budgetAllocate(std::size_t size) {
  // A refused request costs nothing, so a smaller one can still succeed.
  if (size > bytesLeft) return nullptr;
  bytesLeft -= size;
  handedOut.push_back(std::malloc(size));
  return handedOut.back();
}

class TransferBuffers : public testing::Test {
 protected:
  void SetUp() override { setBufferAllocator(budgetAllocate); }
  void TearDown() override {
    setBufferAllocator(nullptr);
    // The buffers are freed here, since the tests drop the pointers they get.
    for (void* p : handedOut) std::free(p);
    handedOut.clear();
  }
};

TEST_F(TransferBuffers, SizesHalveFromTheLargest) {
  struct Case {
    std::size_t memory;
    std::uint16_t first, second;
  } cases[] = {
      {200000, 65504, 65504},
      {65504 + 32768, 65504, 32768},
      {40000, 32768, 4096},
      {20000, 16384, 2048},  // the output buffer takes what is left
      {48, 32, 16},
  };
  // With 40000 bytes the first buffer takes 32768 and leaves 7232; 8192 no longer fits, so the
  // second gets 4096.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.memory);
    bytesLeft = c.memory;
    std::uint16_t inputSize = 0, outputSize = 0;
    EXPECT_NE(allocateTransferBuffer(inputSize), nullptr);
    EXPECT_NE(allocateTransferBuffer(outputSize), nullptr);
    EXPECT_EQ(inputSize, c.first);
    EXPECT_EQ(outputSize, c.second);
  }
}

TEST_F(TransferBuffers, LessThanSixteenBytesIsOutOfMemory) {
  bytesLeft = 15;
  std::uint16_t size = 0;
  // The call ends the process, so EXPECT_EXIT runs it in a child.
  EXPECT_EXIT(allocateTransferBuffer(size), testing::ExitedWithCode(1),
              "");
}

}  // namespace
}  // namespace qrz

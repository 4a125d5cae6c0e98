#include "transfer_buffers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/temp_folder.h"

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

// The input set to a stream's start, from the bytes already read or by a
// seek, hands out the archive's bytes from there on, across refills.
TEST(SeekInput, HandsOutTheBytesFromTheOffsetWhereverTheyCome) {
  test::TempFolder folder;
  std::string archive;
  for (int i = 0; i < 100; ++i) archive.push_back(static_cast<char>(i));
  test::writeWholeFile(folder.file("a.qrz"), archive);
  UnpackSession session;
  session.archiveHandle = dos::openForReading(folder.file("a.qrz"));
  ASSERT_NE(session.archiveHandle, dos::kNoHandle);
  std::uint8_t buffer[16];
  session.inputBuffer = buffer;
  session.inputSize = sizeof buffer;
  auto next = [&](int count) {
    std::string bytes;
    for (int i = 0; i < count; ++i) bytes.push_back(static_cast<char>(nextInputByte(session)));
    return bytes;
  };
  auto from = [&](int offset, int count) {
    return archive.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(count));
  };
  // Offsets after, inside and before what was read last, and past the end.
  for (int offset : {40, 50, 55, 41, 20, 70, 40}) {
    SCOPED_TRACE(offset);
    ASSERT_TRUE(seekInput(session, static_cast<std::uint32_t>(offset)));
    EXPECT_EQ(next(25), from(offset, 25));  // beyond the 16 bytes of one read
  }
  ASSERT_TRUE(seekInput(session, 90));
  EXPECT_EQ(next(10), from(90, 10));
  EXPECT_EQ(nextInputByte(session), -1);
  ASSERT_TRUE(seekInput(session, 95));  // the end met: read again
  EXPECT_EQ(next(5), from(95, 5));
  dos::closeFile(session.archiveHandle);
}

}  // namespace
}  // namespace qrz

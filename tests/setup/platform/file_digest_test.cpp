// The SHA-256 of files, as KIT.SUM lists them: known digests, files larger
// than one read, and what is no readable regular file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/file_digest.h"
#include "support/scratch.h"

namespace qrz::platform {
namespace {

using testing::ScopedSetting;
using testing::TempFolder;
using testing::writeFile;

TEST(FileDigest, GivesTheDigestsSha256sumPrints) {
  TempFolder folder;
  const struct {
    const char* name;
    std::string bytes;
    const char* digest;
  } cases[] = {
      {"empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      // More than one read's worth: the pieces join into one digest.
      {"million", std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& c : cases) {
    writeFile(folder / c.name, c.bytes);
    EXPECT_EQ(hostFileSha256(folder / c.name), c.digest) << c.name;
  }
  const ScopedSetting drives("QRZ_DRIVES", "K=" + folder.path() + ":fixed");
  EXPECT_EQ(fileSha256("K:\\ABC"), cases[1].digest) << "a drive path, found without regard to case";
}

TEST(FileDigest, HasNoneForWhatIsNoReadableFile) {
  TempFolder folder;
  testing::makeFolders(folder / "folder");
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
  for (const char* name : {"missing", "folder", "fifo"}) {
    EXPECT_EQ(hostFileSha256(folder / name), std::nullopt) << name;
  }
  const ScopedSetting drives("QRZ_DRIVES", "K=" + folder.path() + ":fixed");
  EXPECT_EQ(fileSha256("Q:\\abc"), std::nullopt) << "a drive that is not mapped";
}

}  // namespace
}  // namespace qrz::platform

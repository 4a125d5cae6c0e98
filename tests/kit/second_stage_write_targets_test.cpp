// The folders the second stage writes into, when a symbolic link in the home
// directory leads out of its drive: nothing is written, neither through the
// link nor anywhere else, and the run says which folder it refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "support/second_stage.h"

namespace qrz::kittest {
namespace {

namespace fs = std::filesystem;

struct LinkCase {
  const char* name;
  const char* linked;   // the folder made a link (drive path); what it held moves to the link's target
  const char* target;   // below the folder outside the drives
  const char* refused;  // the folder the message names
};

void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.name; }

class LinkOutOfTheDrive : public SecondStage, public ::testing::WithParamInterface<LinkCase> {
 protected:
  // `drivePath` replaced by a link to `target` below the outside folder,
  // which receives what the folder held.
  void linkOut(const std::string& drivePath, const std::string& target) const {
    const std::string folder = drives.host(drivePath);
    const std::string destination = outside.path() + "/" + target;
    if (fs::exists(folder)) {
      fs::copy(folder, destination, fs::copy_options::recursive);
      fs::remove_all(folder);
    }
    fs::create_directories(fs::path(folder).parent_path());
    fs::create_directory_symlink(destination, folder);
  }

  platform::testing::TempFolder outside;
};

TEST_P(LinkOutOfTheDrive, IsRefusedBeforeAnythingIsWritten) {
  const LinkCase& c = GetParam();
  drives.placeKit("K:\\");
  personalHandover("K:\\", 'H', "ABCD", "UV", "MRT");
  placeSecondStage("C:\\quorix\\user");
  fs::create_directories(outside.path() + "/other");
  platform::testing::writeFile(outside.path() + "/other/keep.txt", "kept");
  linkOut(c.linked, c.target);
  const std::map<std::string, std::string> before = snapshotOf(outside.path());
  const ProgramRun run = drives.run("C:\\quorix\\user\\setup2.exe", kPersonalArguments);
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_TRUE(
      contains(run.output, std::string("setup2: ") + c.refused + " leads outside drive C:; nothing was installed"))
      << run.output;
  EXPECT_TRUE(contains(run.output, "setup2: not installed: component program (A), component library (B)"))
      << run.output;
  EXPECT_FALSE(contains(run.output, "Installed:")) << run.output;
  EXPECT_EQ(snapshotOf(outside.path()), before);
  EXPECT_EQ(drives.filesIn("C:\\quorix"), kHomeFiles);
  EXPECT_EQ(drives.filesIn("C:\\quorix\\user"), kUserFiles);
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinkOutOfTheDrive,
    ::testing::Values(LinkCase{"FontSetFolder", "C:\\quorix\\fonts\\roman", "other", "c:\\quorix\\fonts\\roman"},
                      LinkCase{"FontDirectory", "C:\\quorix\\fonts", "other", "c:\\quorix\\fonts\\misc"},
                      LinkCase{"DanglingFontSetFolder", "C:\\quorix\\fonts\\roman", "missing",
                               "c:\\quorix\\fonts\\roman"},
                      LinkCase{"HomeDirectory", "C:\\quorix", "home", "c:\\quorix"}),
    [](const auto& info) { return std::string(info.param.name); });

// Within its drive a link is a folder like any other: setup's own writes
// follow it, and so do the second stage's.
TEST_F(SecondStage, ALinkWithinTheDriveIsFollowed) {
  drives.placeKit("K:\\");
  personalHandover("K:\\", 'H', "AB", "U", "MR");
  fs::create_directories(drives.host("C:\\shared\\fonts"));
  fs::create_directory_symlink(drives.host("C:\\shared\\fonts"), drives.host("C:\\quorix\\fonts"));
  const ProgramRun run = runPersonal();
  ASSERT_EQ(run.exitCode, 0) << run.output;
  drives.expectFontSets("C:\\shared\\fonts", "MR");
  EXPECT_TRUE(fs::is_symlink(drives.host("C:\\quorix\\fonts")));
}

}  // namespace
}  // namespace qrz::kittest

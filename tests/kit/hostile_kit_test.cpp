// The demo kit installed over folders that someone has prepared: links in
// the target folders to files outside every drive (one that exists, one
// that leads nowhere yet, one whose name differs from a member's only in
// letter case). Nothing outside the drives may change; the part is
// reported as not installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "support/kit_drives.h"

namespace qrz::kittest {
namespace {

namespace fs = std::filesystem;

struct LinkCase {
  const char* name;
  const char* link;    // drive path of the link, placed before setup runs
  const char* target;  // below the outside folder
  const char* stoppedPart;
};

void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.name; }

const LinkCase kLinks[] = {
    {"ToAnOutsideFile", "C:\\quorix\\QUORIX.EXE", "victim.txt", "component program (A)"},
    {"LeadingNowhereYet", "C:\\quorix\\user\\USER.PRF", "planted.txt", "component profile (U)"},
    {"InAnotherLetterCase", "C:\\quorix\\fonts\\roman\\roman10.fnt", "victim.txt", "font set roman (R)"},
};

class LinksInTargetFolders : public ::testing::TestWithParam<LinkCase> {
 protected:
  fs::path outside() const { return fs::path(drives.host("C:\\")).parent_path() / "outside"; }
  KitDrives drives;
};

TEST_P(LinksInTargetFolders, ChangeNothingOutsideTheDrives) {
  const LinkCase& c = GetParam();
  fs::create_directories(outside());
  platform::testing::writeFile((outside() / "victim.txt").string(), "keep me\n");
  const fs::path link = drives.host(c.link);
  fs::create_directories(link.parent_path());
  fs::create_symlink(outside() / c.target, link);
  const auto before = snapshotOf(outside().string());

  drives.placeKit("K:\\");
  const ProgramRun run = drives.run("K:\\setup.exe", {"--answers", answerFile("personal.ans")});

  EXPECT_EQ(snapshotOf(outside().string()), before);
  EXPECT_NE(run.exitCode, 0) << run.output;
  EXPECT_TRUE(contains(run.output, "Cannot create")) << run.output;
  EXPECT_TRUE(contains(run.output, std::string("not installed: ") + c.stoppedPart)) << run.output;
  EXPECT_FALSE(contains(run.output, "is complete")) << run.output;
  EXPECT_TRUE(fs::is_symlink(link)) << "the link stays as it was";
}

INSTANTIATE_TEST_SUITE_P(HostileFolders, LinksInTargetFolders, ::testing::ValuesIn(kLinks),
                         [](const ::testing::TestParamInfo<LinkCase>& info) { return info.param.name; });

}  // namespace
}  // namespace qrz::kittest

/*
 * Checks readHelpTopic, which takes one topic out of a plain text file divided by headings in
 * brackets. The fixture maps A: to an empty temporary folder; each test writes its own help file
 * there and asks for a context number or for kHelpContents. The status tells a found topic, a
 * missing topic and a missing file apart.
 */
#include "platform/help_file.h"

#include <gtest/gtest.h>

#include "support/scratch.h"

namespace qrz::platform {
namespace {

using testing::ScopedSetting;
using testing::TempFolder;
using testing::writeFile;

using Lines = std::vector<std::string>;

class HelpFile : public ::testing::Test {
 protected:
  HelpFile() : drives_("QRZ_DRIVES", "A=" + a_.path()) {}
  TempFolder a_;
  ScopedSetting drives_;
};

TEST_F(HelpFile, ReadsTheTopicOfEachContext) {
  // The text mixes the line ends CR LF, LF and a lone CR. Blank lines at the end of a topic are
  // dropped and inner ones kept, as topic 100 shows. Spaces inside the brackets do not matter, but
  // text after them makes the line an ordinary one, as with "[Note]".
  writeFile(a_ / "SETUP.HLP",
            "[contents]\r\nSetup help\r\n\r\n[100]\r\nThe home directory\r\n\r\n  indented line\r\n\r\n"
            "[ 200 ]\nThe user directory\n[400]\rConfirmation\r[500]\r\n[600]\r\nSetup type\r\n[Note] stays text\r\n");
  const struct {
    std::uint32_t context;
    Lines lines;
  } cases[] = {
      {kHelpContents, {"Setup help"}},
      {100, {"The home directory", "", "  indented line"}},
      {200, {"The user directory"}},
      {400, {"Confirmation"}},
      {500, {}},
      {600, {"Setup type", "[Note] stays text"}},
  };
  for (const auto& c : cases) {
    const HelpTopic topic = readHelpTopic("a:\\setup.hlp", c.context);
    EXPECT_EQ(topic.status, HelpStatus::kFound) << c.context;
    EXPECT_EQ(topic.lines, c.lines) << c.context;
  }
}

TEST_F(HelpFile, TheFirstOfDuplicateTopicsCounts) {
  writeFile(a_ / "setup.hlp", "[100]\nfirst\n[CONTENTS]\ncontents\n[100]\nsecond\n");
  EXPECT_EQ(readHelpTopic("A:\\setup.hlp", 100).lines, Lines{"first"});
  EXPECT_EQ(readHelpTopic("A:\\setup.hlp", kHelpContents).lines, Lines{"contents"});
}

// A file without the topic gives kTopicMissing. An unmapped drive and a path that names only the
// drive's folder count as a missing file.
TEST_F(HelpFile, TellsAMissingTopicFromAMissingFile) {
  writeFile(a_ / "setup.hlp", "[100]\nhome\n");
  EXPECT_EQ(readHelpTopic("A:\\setup.hlp", 200).status, HelpStatus::kTopicMissing);
  EXPECT_EQ(readHelpTopic("A:\\setup.hlp", kHelpContents).status, HelpStatus::kTopicMissing);
  EXPECT_EQ(readHelpTopic("A:\\none.hlp", 100).status, HelpStatus::kFileMissing);
  EXPECT_EQ(readHelpTopic("B:\\setup.hlp", 100).status, HelpStatus::kFileMissing);
  EXPECT_EQ(readHelpTopic("A:\\", 100).status, HelpStatus::kFileMissing);
}

}  // namespace
}  // namespace qrz::platform

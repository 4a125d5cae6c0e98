// The second stage's readers and its plan, without a kit: the command line,
// MISCINFO, the unpacker's attribute listing and messages, and which letter
// goes where for each setup type.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_line.h"
#include "disk_survey.h"
#include "handover.h"
#include "installation_plan.h"
#include "shown_text.h"

namespace qrz::setup2 {
namespace {

// Feeds fixed strings and hand-built structures to the second stage's readers and to its planner,
// and compares what comes back. The readers turn text into values: arguments into directories,
// MISCINFO into fields, an attribute listing into a set of tags. The planner tests start from a
// Handover made by handoverOf, pass it to planInstallation and flatten the plan with placesOf into
// short lines. Most checks are tables with EXPECT, so one failing row does not hide the others.
TEST(SecondStageCommandLine, ReadsHomeAndUserDirectories) {
  struct Case {
    std::vector<std::string> arguments;
    std::string home, user, error;
  };
  // The switch is taken in either letter case and before or after the home directory. Its value is
  // simply the next argument, so a /u at the end is an error.
  const Case cases[] = {
      {{"c:\\qrz", "/u", "c:\\qrz\\usr"}, "c:\\qrz", "c:\\qrz\\usr", ""},
      {{"c:", "-U", "d:"}, "c:", "d:", ""},
      {{"/u", "c:\\usr", "c:\\qrz"}, "c:\\qrz", "c:\\usr", ""},
      {{"c:\\qrz"}, "c:\\qrz", "", ""},
      {{}, "", "", "the home directory is missing"},
      {{"c:\\qrz", "/u"}, "c:\\qrz", "", "/u needs the user directory after it"},
      {{"c:\\qrz", "/u", "a", "/u", "b"}, "c:\\qrz", "a", "/u is given twice"},
      {{"c:\\qrz", "c:\\other"}, "c:\\qrz", "", "unexpected argument \"c:\\other\""},
  };
  for (const Case& c : cases) {
    const CommandLine line = parseCommandLine(c.arguments);
    EXPECT_EQ(line.error, c.error) << c.arguments.size();
    // The directories count only for an accepted command line; beside an error they are not
    // compared.
    if (c.error.empty()) {
      EXPECT_EQ(line.homeDir, c.home);
      EXPECT_EQ(line.userDir, c.user);
    }
  }
}

TEST(SecondStageMiscInfo, TakesOnlyWhatSetupWrites) {
  MiscInfo misc;
  ASSERT_TRUE(parseMiscInfo("3HCP10", misc));
  EXPECT_EQ(misc.diskCount, 3);
  EXPECT_EQ(misc.sourceKind, 'H');
  EXPECT_EQ(misc.installKind, 'C');
  EXPECT_EQ(misc.setupType, 'P');
  EXPECT_FALSE(misc.sharedForAllUsers);
  ASSERT_TRUE(parseMiscInfo("9RUU11", misc));
  EXPECT_EQ(misc.diskCount, 9);
  EXPECT_TRUE(misc.sharedForAllUsers);
  // One broken rule per entry: length other than six, disk count outside 1 to 9 (":" is the
  // character right after "9"), an unknown letter in each of the three letter places, a fifth
  // character other than 1, a last one other than 0 or 1, small letters.
  for (const char* bad : {"", "3HCP1", "3HCP100", "0HCP10", ":HCP10", "3XCP10", "3HXP10", "3HCX10", "3HCP00",
                          "3HCP12", "3hcp10"}) {
    EXPECT_FALSE(parseMiscInfo(bad, misc)) << bad;
  }
}

TEST(SecondStageDiskSurvey, ReadsTheAttributeListing) {
  const std::string listing =
      "\nPacked Decompression Utility Version 4.0\nnotice\n\nAttribute list:\n"
      " 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F\n 41 FF\n\n";
  const std::bitset<256> tags = parseAttributeList(listing);
  // 16 tags from 00 to 0F plus 41 and FF make 18. The exact count also shows that nothing in the
  // banner, such as its 4.0, was read as a tag.
  EXPECT_EQ(tags.count(), 18u);
  EXPECT_TRUE(tags.test(0x0F));
  EXPECT_TRUE(tags.test(0x41));
  EXPECT_TRUE(tags.test(0xFF));
  EXPECT_FALSE(tags.test(0x42));
  // A listing without matches gives an empty set, not an error.
  EXPECT_TRUE(parseAttributeList("\nNo matching files\n\n").none());
}

TEST(SecondStageDiskSurvey, FindsTheUnpackersMessage) {
  // Three steps down: the text after the asterisks, else the last line that is not empty, else a
  // fixed sentence, so a report has some reason to show.
  EXPECT_EQ(unpackerMessage("banner\n\n***** Invalid signature in 'x.qrz'\n\n"), "Invalid signature in 'x.qrz'");
  EXPECT_EQ(unpackerMessage("banner\nsomething else\n\n"), "something else");
  EXPECT_EQ(unpackerMessage(""), "the unpacker gave no reason");
}

TEST(SecondStageShownText, EscapesControlBytesAndNothingElse) {
  // The length 3 is needed for the row with the zero byte, as a plain literal would end there. The
  // row with 1F, space, 7E and 7F sits on both edges of the printable range: the outer two are
  // escaped, the inner two stay.
  const std::pair<std::string, std::string> cases[] = {
      {"c:\\quorix\\fonts\\", "c:\\quorix\\fonts\\"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"\x1B[2J\a", "\\x1B[2J\\x07"},
      {"\x1F \x7E\x7F", "\\x1F ~\\x7F"},
      {"\x80\xC3\xA9\xFF", "\x80\xC3\xA9\xFF"},  // bytes above ASCII stay: a UTF-8 name is shown as it is
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(shownText(text), shown);
}

// The handover of the standard parts: [server] a=A b=B, [USER] u=U v=V and
// B again, [FONTS] misc=M f1=F g1=G.
Handover handoverOf(char type, const std::string& homeLetters, const std::string& userLetters,
                    const std::string& fonts) {
  Handover h;
  h.homeDir = "c:\\qrz";
  h.userDir = type == 'P' || type == 'U' ? "c:\\qrz\\usr" : "";
  h.homeIni = "c:\\qrz\\install.ini";
  h.userIni = "c:\\qrz\\usr\\user.ini";
  h.misc.setupType = type;
  h.homeLetters = homeLetters;
  h.userLetters = userLetters;
  h.fontLetters = fonts;
  // Ends in a backslash, unlike homeDir, yet the plan must give c:\qrz\fonts\misc with single
  // separators.
  h.fontDir = "c:\\qrz\\fonts\\";
  h.serverParts = {{"a", 'A'}, {"b", 'B'}};
  h.userParts = {{"u", 'U'}, {"v", 'V'}, {"bee", 'B'}};
  h.fontSets = {{"misc", 'M'}, {"f1", 'F'}, {"g1", 'G'}};
  return h;
}

std::vector<std::string> placesOf(const InstallationPlan& plan) {
  std::vector<std::string> places;
  // The lines keep the plan's order, so comparing them checks the order of installation too.
  for (const PlannedPart& p : plan.parts) places.push_back(std::string(1, p.part.letter) + " " + p.destination);
  return places;
}

TEST(SecondStagePlan, PutsEachLetterWhereItsPartBelongs) {
  struct Case {
    Handover handover;
    std::vector<std::string> places;
  };
  // In the first case B is listed for both folders and goes to both, while A goes home only, as
  // userParts has no A. Within a folder the order is that of the letters, not of the part lists: B
  // comes before U although bee stands last. A User setup ignores the home letters and fonts it is
  // given, and a Copy plans nothing.
  const Case cases[] = {
      {handoverOf('P', "ABUV", "ABUV", "MG"),
       {"A c:\\qrz", "B c:\\qrz", "B c:\\qrz\\usr", "U c:\\qrz\\usr", "V c:\\qrz\\usr", "M c:\\qrz\\fonts\\misc",
        "G c:\\qrz\\fonts\\g1"}},
      {handoverOf('S', "AB", "", "MFG"),
       {"A c:\\qrz", "B c:\\qrz", "M c:\\qrz\\fonts\\misc", "F c:\\qrz\\fonts\\f1", "G c:\\qrz\\fonts\\g1"}},
      {handoverOf('U', "AB", "UB", "MFG"), {"U c:\\qrz\\usr", "B c:\\qrz\\usr"}},
      {handoverOf('C', "AB", "", "M"), {}},
  };
  for (const Case& c : cases) {
    const InstallationPlan plan = planInstallation(c.handover);
    EXPECT_EQ(plan.error, "") << c.handover.misc.setupType;
    EXPECT_EQ(placesOf(plan), c.places) << c.handover.misc.setupType;
  }
}

TEST(SecondStagePlan, RefusesLettersThatNameNothingOrTwoKindsOfPart) {
  // A letter must be known to one of the two component lists, whichever folder it is meant for: U
  // and V among the home letters pass above, X does not.
  EXPECT_EQ(planInstallation(handoverOf('S', "AX", "", "M")).error,
            "DOVECTOR of c:\\qrz\\install.ini names X, which is no component of install.ini");
  EXPECT_EQ(planInstallation(handoverOf('P', "A", "UX", "M")).error,
            "DOVECTOR of c:\\qrz\\usr\\user.ini names X, which is no component of install.ini");
  EXPECT_EQ(planInstallation(handoverOf('P', "A", "U", "MZ")).error,
            "FONTSDOVECTOR of c:\\qrz\\install.ini names Z, which is no font set of [FONTS]");
  // B in both component lists is allowed, but a letter shared by a component and a font set is
  // refused.
  Handover clash = handoverOf('S', "A", "", "MA");
  clash.fontSets.push_back({"ay", 'A'});
  const InstallationPlan plan = planInstallation(clash);
  EXPECT_NE(plan.error.find("the letter A names both component a (A) and font set ay (A)"), std::string::npos)
      << plan.error;
  // A refused plan is empty, so no part of it can be installed by mistake.
  EXPECT_TRUE(plan.parts.empty());
}

}  // namespace
}  // namespace qrz::setup2

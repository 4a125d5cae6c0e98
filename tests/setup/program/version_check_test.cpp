// The version check on OK of dialog 100: every outcome for type, kind and
// versions, the values of the kit and of the installed install.ini that are
// missing or too long, and versions read as the C library reads numbers.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/dialog_kit.h"
#include "version_check.h"

namespace qrz::testing {
namespace {

// Tests how version texts become numbers and what setup decides from them when a home directory is
// confirmed. The number tests call versionNumber directly. The decision tests go through the
// dialogs: a kit script and perhaps an installed install.ini are written, dialog 600 is clicked
// through, and the scripted host is given its events for dialog 100 before runHome() plays them.
// The result, the boxes shown and the session's values are then compared with a table row. A last
// test looks at the version texts kept in the session and at the problem line for a bad kit value.
TEST(VersionNumber, ReadsTheLongestDecimalNumberAtTheStart) {
  // Reading stops at the first character that cannot continue the number: "4.0.1" gives 4, and
  // "1e+" falls back to 1 because its exponent has no digits. Text without a number at its start
  // gives 0. So do "nan", "inf" and "0x10", which strtod of C99 would read as not-a-number,
  // infinity and 16.
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"4.0", 4.0},    {"4.10", 4.1},  {"4.1", 4.1},     {"4.9", 4.9},    {" \t4.5", 4.5}, {"+3", 3.0},
      {"-1.5", -1.5},  {".5", 0.5},    {"5.", 5.0},      {"1e2", 100.0},  {"1E+2x", 100.0}, {"1e", 1.0},
      {"1e+", 1.0},    {"2.5e-1", 0.25}, {"4.0.1", 4.0}, {"4,5", 4.0},    {"beta", 0.0},    {"", 0.0},
      {".", 0.0},      {"-", 0.0},     {"+-5", 0.0},     {"v4", 0.0},     {"nan", 0.0},     {"inf", 0.0},
      {"0x10", 0.0},   {"1e-999", 0.0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(versionNumber(c.text), c.value) << '"' << c.text << '"';
  // Too large an exponent gives infinity, which compares above every finite version, while one
  // that is too small gives 0, as the last row of the table shows.
  EXPECT_TRUE(std::isinf(versionNumber("1e999")));
  // A version is one decimal number, not a list of parts: "4.10" is 4.1 and therefore below 4.9.
  EXPECT_GT(versionNumber("4.9"), versionNumber("4.10"));
}

// The boxes are compared with these texts in full, so spelling and line breaks must stay exactly
// as setup shows them.
constexpr const char* kNotInstalled = "Quorix/NT has not been installed in the specified directory!";
constexpr const char* kBaseMissing =
    "Quorix/NT verion 3.0 or later has NOT been installed at the specified directory.\r\n\r\n"
    "Please do a complete installation to upgrade to this new version.";
constexpr const char* kSharedFirst = "Please do a shared update first.";
constexpr const char* kOlder = "To use an older version, please do a complete shared installation.";
constexpr const char* kNoVersionInformation =
    "The version information of the Quorix/NT setup disks is missing or invalid.";
// The text contains the home directory and the name of the version key, so it fits only rows that
// use c:\qrz and the standard LABEL.
constexpr const char* kNoInstalledVersion =
    "Error in reading: c:\\qrz\\install.ini\r\nSection: version\r\nKey: QRZVERSION";

// One row: the kit (the standard one, changed), the install.ini in the
// home directory c:\qrz (none when absent), the buttons of dialog 600, and
// what OK in dialog 100 comes to.
struct Outcome {
  const char* what;
  // Changes the script before the kit is written. It is called for every row, so a row without a
  // change passes noChange.
  std::function<void(ScriptText&)> kit;
  // No value means no file at all, which is a different case from a file that lacks the version
  // key.
  std::optional<std::string> installedIni;
  // Clicked in this order. An empty list keeps what dialog 600 opens with, Personal and Complete.
  std::vector<int> clicks;
  bool accepted;
  std::string message;  // empty: none
  // Compared on refused rows too. Complete rows that install the home keep 1 even when the kit's
  // values are refused; Update rows have 1 only when a newer kit was accepted, and User rows have
  // 0.
  int copyScriptToHome;
};

// GoogleTest finds this function by the namespace of Outcome and uses it to name the row in a
// failure; without it the row would be printed as raw bytes.
void PrintTo(const Outcome& outcome, std::ostream* out) { *out << outcome.what; }

std::string iniWithVersion(const std::string& version) { return "[version]\r\nQRZVERSION=" + version + "\r\n"; }

// An empty std::function would throw when called, so unchanged rows need a function that does
// nothing.
void noChange(ScriptText&) {}

// Personal and Complete are already selected, so only differences from them are listed. These
// vectors have to stay above kOutcomes, which copies them while it is being initialised in order
// of definition.
const std::vector<int> kPersonalUpdate{IDC_UPDATE};
const std::vector<int> kSharedUpdate{IDC_SHARED, IDC_UPDATE};
const std::vector<int> kUserComplete{IDC_USER};
const std::vector<int> kUserUpdate{IDC_USER, IDC_UPDATE};

const Outcome kOutcomes[] = {
    // The rows of the outcome table; the kit is 4.0 with base 3.0.
    {"Personal Update, K > I >= B", noChange, iniWithVersion("3.5"), kPersonalUpdate, true, "", 1},
    {"Shared Update, I equals B", noChange, iniWithVersion("3.0"), kSharedUpdate, true, "", 1},
    {"Personal Update, B > I", noChange, iniWithVersion("2.9"), kPersonalUpdate, false, kBaseMissing, 0},
    {"Shared Update, B > I", noChange, iniWithVersion("2.0"), kSharedUpdate, false, kBaseMissing, 0},
    {"Personal Update, K = I", noChange, iniWithVersion("4.0"), kPersonalUpdate, true, "", 0},
    {"Shared Update, 4.00 equals 4.0", noChange, iniWithVersion("4.00"), kSharedUpdate, true, "", 0},
    {"Personal Update, K < I", noChange, iniWithVersion("5.0"), kPersonalUpdate, false, kOlder, 0},
    {"Shared Update, K < I", noChange, iniWithVersion("4.01"), kSharedUpdate, false, kOlder, 0},
    {"User Complete, K > I", noChange, iniWithVersion("3.5"), kUserComplete, false, kSharedFirst, 0},
    {"User Update, K > I", noChange, iniWithVersion("3.5"), kUserUpdate, false, kSharedFirst, 0},
    {"User Complete, K = I", noChange, iniWithVersion("4.0"), kUserComplete, true, "", 0},
    {"User Update, K = I", noChange, iniWithVersion("4.0"), kUserUpdate, true, "", 0},
    {"User Complete, K < I", noChange, iniWithVersion("5.0"), kUserComplete, true, "", 0},
    {"User Update, K < I", noChange, iniWithVersion("5.0"), kUserUpdate, false, kOlder, 0},
    // A Complete home part reads no installed version.
    {"Personal Complete over a newer installation", noChange, iniWithVersion("9.0"), {}, true, "", 1},
    {"Shared Complete without install.ini", noChange, std::nullopt, {IDC_SHARED}, true, "", 1},
    {"Personal Complete over an unreadable version", noChange, "[version]\r\n", {}, true, "", 1},
    // What the installed install.ini lacks.
    {"Personal Update without install.ini", noChange, std::nullopt, kPersonalUpdate, false, kNotInstalled, 0},
    {"User without install.ini", noChange, std::nullopt, kUserComplete, false, kNotInstalled, 0},
    {"install.ini without the version", noChange, "[version]\r\nOTHER=4.0\r\n", kPersonalUpdate, false,
     kNoInstalledVersion, 0},
    {"installed version of 8 characters", noChange, iniWithVersion("3.500000"), kPersonalUpdate, false,
     kNoInstalledVersion, 0},
    {"installed version of 7 characters", noChange, iniWithVersion("3.50000"), kPersonalUpdate, true, "", 1},
    {"installed version without a number counts as 0", noChange, iniWithVersion("beta"), kPersonalUpdate, false,
     kBaseMissing, 0},
    // Versions are numbers.
    {"kit 4.9 is newer than 4.10", [](ScriptText& t) { t.set("version", "QRZVERSION", "4.9"); }, iniWithVersion("4.10"),
     kPersonalUpdate, true, "", 1},
    {"kit 4.1 equals 4.10", [](ScriptText& t) { t.set("version", "QRZVERSION", "4.1"); }, iniWithVersion("4.10"),
     kPersonalUpdate, true, "", 0},
    {"LABEL names the key in both files",
     [](ScriptText& t) { t.set("setup", "LABEL", "KITVER").set("version", "KITVER", "5.0"); },
     "[version]\r\nQRZVERSION=9.0\r\nKITVER=4.5\r\n", kPersonalUpdate, true, "", 1},
    // The kit's own values: missing or too long refuse with one box.
    {"LABEL missing", [](ScriptText& t) { t.remove("setup", "LABEL"); }, std::nullopt, {}, false,
     kNoVersionInformation, 1},
    {"kit version missing", [](ScriptText& t) { t.remove("version", "QRZVERSION"); }, std::nullopt, {}, false,
     kNoVersionInformation, 1},
    {"BASE empty", [](ScriptText& t) { t.set("version", "BASE", ""); }, std::nullopt, {}, false, kNoVersionInformation,
     1},
    {"LABEL of 16", [](ScriptText& t) { t.set("setup", "LABEL", "V234567890123456").set("version", "V234567890123456", "4.0"); },
     std::nullopt, {}, false, kNoVersionInformation, 1},
    {"LABEL of 15", [](ScriptText& t) { t.set("setup", "LABEL", "V23456789012345").set("version", "V23456789012345", "4.0"); },
     std::nullopt, {}, true, "", 1},
    {"kit version of 8", [](ScriptText& t) { t.set("version", "QRZVERSION", "4.000001"); }, iniWithVersion("4.0"),
     kPersonalUpdate, false, kNoVersionInformation, 0},
    {"kit version of 7", [](ScriptText& t) { t.set("version", "QRZVERSION", "4.00001"); }, iniWithVersion("4.0"),
     kPersonalUpdate, true, "", 1},
    {"BASE of 8", [](ScriptText& t) { t.set("version", "BASE", "3.000001"); }, iniWithVersion("3.5"), kPersonalUpdate,
     false, kNoVersionInformation, 0},
};

// DialogKit supplies the fixture and WithParamInterface adds GetParam(), which TEST_P needs.
class VersionCheckTest : public DialogKit, public ::testing::WithParamInterface<Outcome> {};

TEST_P(VersionCheckTest, DecidesTheHomeDirectory) {
  const Outcome& row = GetParam();
  ScriptText script = standardScript();
  row.kit(script);
  openKit(script);
  if (row.installedIni) writeKitFile("C:\\qrz\\install.ini", *row.installedIni);
  chooseSetup(row.clicks);
  // The events are queued before runHome() uses them, so their order is that of the dialog: note
  // the field, press OK, answer the box if one is expected. A refusal leaves dialog 100 open, and
  // the queued Cancel with its confirmation is what ends it.
  host.record(IDC_HOMEDIR).click(IDOK);
  if (!row.message.empty()) host.answer(IDOK);
  if (!row.accepted) cancelConfirmed();
  EXPECT_EQ(runHome(), row.accepted ? 1 : 0);
  // The installed install.ini was written to c:\qrz, so the row means something only if the
  // proposed home is that very directory.
  ASSERT_EQ(recorded(IDC_HOMEDIR).text, "c:\\qrz");
  std::vector<std::string> messages;
  if (!row.message.empty()) messages.push_back(row.message);
  if (!row.accepted) messages.push_back("Are you sure you want to exit Quorix/NT Setup now?");
  // The whole list is compared, so an additional box fails the row as surely as a missing one.
  EXPECT_EQ(messageTexts(), messages);
  EXPECT_EQ(session().copyScriptToHome, row.copyScriptToHome);
  // The directory is made only after the check accepted.
  if (!row.installedIni) {
    // Checked only without an installed install.ini, because writing that file already creates the
    // directory. Shared Complete must create it, while the row with LABEL missing must not.
    EXPECT_EQ(isDirectory("C:\\qrz"), row.accepted && session().installsHome == 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Outcomes, VersionCheckTest, ::testing::ValuesIn(kOutcomes),
                         [](const ::testing::TestParamInfo<Outcome>& info) {
                           // GoogleTest wants unique names of letters, digits and underscores. The
                           // signs are spelled out because dropping them would make "K > I" and "K
                           // = I" the same name; "K > I >= B" becomes KAboveIAboveEqualsB.
                           std::string name;
                           for (const char* c = info.param.what; *c != '\0'; ++c) {
                             // isalnum is undefined for negative values other than EOF, and a
                             // plain char may be negative.
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             if (*c == '>') name += "Above";
                             if (*c == '<') name += "Below";
                             if (*c == '=') name += "Equals";
                           }
                           return name;
                         });

using VersionValues = DialogKit;

TEST_F(VersionValues, KeepsTheVersionsAndNamesAMissingKitValueOnStandardError) {
  openKit();
  writeKitFile("C:\\qrz\\install.ini", iniWithVersion("3.5"));
  chooseSetup(kPersonalUpdate);
  host.click(IDOK);
  ASSERT_EQ(runHome(), 1);
  // The session keeps the versions as the texts that were read, not as numbers.
  EXPECT_EQ(session().kitVersion, "4.0");
  EXPECT_EQ(session().baseVersion, "3.0");
  EXPECT_EQ(session().installedVersion, "3.5");
  EXPECT_TRUE(problemLines().empty());

  // A new host drops the events and boxes of the first half, and the session is reset so that its
  // versions do not carry over.
  host = ScriptedHost();
  resetSession();
  openKit(standardScript().set("version", "BASE", "3.000001"));
  // No buttons are given, so this is a Personal Complete. The kit's values are checked for it as
  // well, although it reads no installed version.
  chooseSetup();
  host.click(IDOK).answer(IDOK);
  cancelConfirmed();
  EXPECT_EQ(runHome(), 0);
  ASSERT_EQ(problemLines().size(), 1u);
  // The box has one text for all bad kit values; this line is where the key is named. "3.000001"
  // has 8 characters, one more than allowed.
  EXPECT_EQ(problemLines()[0], "C:\\KIT\\install.ins: [version] BASE is missing or longer than 7 characters");
}

}  // namespace
}  // namespace qrz::testing

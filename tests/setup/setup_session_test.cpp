// The state record: every initial value, and every text capacity enforced
// without spilling into another field.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "session/setup_session.h"

namespace qrz {
namespace {

// One text field of the record, reached through the live instance.
struct TextField {
  const char* name;
  // Counts the closing NUL, so the longest text is one character shorter.
  std::size_t capacity;
  // Returns false when the value had to be cut; the part that fits is stored all the same.
  std::function<bool(std::string_view)> assign;
  std::function<std::string_view()> read;
};

// Builds a TextField from a member's name: #field gives the text for messages, and decltype reads
// the capacity from the type without needing an instance. The lambdas call session() each time
// they run and hold no reference, so an entry stays usable after resetSession.
#define QRZ_TEXT_FIELD(field)                                                             \
  TextField {                                                                            \
    #field, decltype(SetupSession::field)::capacity,                                     \
        [](std::string_view v) { return session().field.assign(v); },                    \
        [] { return session().field.view(); }                                            \
  }

// The order matters: the capacity test compares this list with its own table by index. A text
// field added to the record is covered by these tests only once it is listed here.
std::vector<TextField> textFields() {
  return {
      QRZ_TEXT_FIELD(helpFilePath),   QRZ_TEXT_FIELD(scratchText),      QRZ_TEXT_FIELD(scratchPath),
      QRZ_TEXT_FIELD(sourceDir),      QRZ_TEXT_FIELD(sourceRootPath),   QRZ_TEXT_FIELD(scriptPathBuffer),
      QRZ_TEXT_FIELD(productName),    QRZ_TEXT_FIELD(setupVersion),     QRZ_TEXT_FIELD(defaultHomeDir),
      QRZ_TEXT_FIELD(registryPath),   QRZ_TEXT_FIELD(userSubdirName),   QRZ_TEXT_FIELD(valueBuffer),
      QRZ_TEXT_FIELD(serverLetters),  QRZ_TEXT_FIELD(userLetters),      QRZ_TEXT_FIELD(kitVersion),
      QRZ_TEXT_FIELD(baseVersion),    QRZ_TEXT_FIELD(homeDir),          QRZ_TEXT_FIELD(homeRootText),
      QRZ_TEXT_FIELD(homeIniPath),    QRZ_TEXT_FIELD(userDir),          QRZ_TEXT_FIELD(userRootText),
      QRZ_TEXT_FIELD(fontDirPath),    QRZ_TEXT_FIELD(installedVersion), QRZ_TEXT_FIELD(fontsVector),
      QRZ_TEXT_FIELD(userFontsVector), QRZ_TEXT_FIELD(doVector),
  };
}

#undef QRZ_TEXT_FIELD

// The session is shared by the whole process, so it is reset before each test, to start from known
// values, and after it, to leave nothing behind for the next.
class SetupSessionTest : public ::testing::Test {
 protected:
  void SetUp() override { resetSession(); }
  void TearDown() override { resetSession(); }
};

TEST_F(SetupSessionTest, TextCapacitiesAreTheRecordsOwn) {
  const std::vector<std::pair<const char*, std::size_t>> expected = {
      {"helpFilePath", 80},    {"scratchText", 256},    {"scratchPath", 72},      {"sourceDir", 72},
      {"sourceRootPath", 4},   {"scriptPathBuffer", 80}, {"productName", 40},     {"setupVersion", 8},
      {"defaultHomeDir", 72},  {"registryPath", 68},    {"userSubdirName", 8},    {"valueBuffer", 256},
      {"serverLetters", 16},   {"userLetters", 16},     {"kitVersion", 8},        {"baseVersion", 8},
      {"homeDir", 65},         {"homeRootText", 8},     {"homeIniPath", 80},      {"userDir", 65},
      {"userRootText", 8},     {"fontDirPath", 72},     {"installedVersion", 8},  {"fontsVector", 17},
      {"userFontsVector", 17}, {"doVector", 31},
  };
  const std::vector<TextField> fields = textFields();
  // Stops the test when the lists differ in length, since the loop indexes both.
  ASSERT_EQ(fields.size(), expected.size());
  for (std::size_t i = 0; i < fields.size(); ++i) {
    EXPECT_STREQ(fields[i].name, expected[i].first);
    EXPECT_EQ(fields[i].capacity, expected[i].second) << fields[i].name;
  }
  EXPECT_EQ(session().fontKeyBuffer.size(), 150u);
  EXPECT_EQ(session().fontCatalogue.size(), 15u);
  EXPECT_EQ(session().installedFontList.size(), 15u);
  // One place more than the catalogue has entries, unlike the list for installed fonts, which
  // matches its own at 15.
  EXPECT_EQ(session().catalogueSelectionIndexes.size(), 16u);
  EXPECT_EQ(session().installedSelectionIndexes.size(), 15u);
}

TEST_F(SetupSessionTest, TextsStartAsTheirInitialValues) {
  for (const TextField& field : textFields()) {
    // The one text that does not start empty. Its three characters and the NUL fill the capacity
    // of 4 exactly.
    const std::string_view expected = std::string_view(field.name) == "sourceRootPath" ? "C:\\" : "";
    EXPECT_EQ(field.read(), expected) << field.name;
  }
  EXPECT_EQ(session().windowTitle, nullptr);
  EXPECT_EQ(session().fontKeyBuffer[0], '\0');
}

TEST_F(SetupSessionTest, NumbersFlagsAndReferencesStartAsTheirInitialValues) {
  const SetupSession& s = session();
  EXPECT_EQ(s.instance, nullptr);
  EXPECT_EQ(s.mainWindow, nullptr);
  EXPECT_EQ(s.editFilterProc, nullptr);
  EXPECT_EQ(s.savedEditProc, nullptr);
  EXPECT_EQ(s.scriptPath, nullptr);
  EXPECT_EQ(s.activeFontList, nullptr);
  EXPECT_EQ(s.selectedFontIndexes, nullptr);
  EXPECT_EQ(s.sourceKind, 'F');
  EXPECT_EQ(s.setupType, SetupType::None);
  EXPECT_EQ(s.installKind, InstallKind::None);
  EXPECT_EQ(s.miscFontLetter, 0);
  EXPECT_EQ(s.diskCount, 0);
  EXPECT_EQ(s.serverSizeTotal, 0);
  EXPECT_EQ(s.userSizeTotal, 0);
  EXPECT_EQ(s.homeDriveNumber, 0);
  EXPECT_EQ(s.wizardRestart, 1);  // the wizard starts with a first pass
  // Paired with their names so that a failure in the loop below tells which field was wrong.
  const std::vector<std::pair<const char*, int>> zeros = {
      {"helpContext", s.helpContext},
      {"isAdministrator", s.isAdministrator},
      {"sharedForAllUsers", s.sharedForAllUsers},
      {"userInstallOnly", s.userInstallOnly},
      {"fontCatalogueCount", s.fontCatalogueCount},
      {"isUpdate", s.isUpdate},
      {"installsHome", s.installsHome},
      {"installsUser", s.installsUser},
      {"copyMode", s.copyMode},
      {"copyScriptToHome", s.copyScriptToHome},
      {"copyForcedComplete", s.copyForcedComplete},
      {"savedUpdateChoice", s.savedUpdateChoice},
      {"askFonts", s.askFonts},
      {"homeIsRoot", s.homeIsRoot},
      {"userIsRoot", s.userIsRoot},
      {"activeFontCount", s.activeFontCount},
      {"selectedFontCount", s.selectedFontCount},
      {"currentFontIndex", s.currentFontIndex},
  };
  for (const auto& [name, value] : zeros) EXPECT_EQ(value, 0) << name;
  for (FontEntry* entry : s.fontCatalogue) EXPECT_EQ(entry, nullptr);
  for (FontEntry* entry : s.installedFontList) EXPECT_EQ(entry, nullptr);
  for (int index : s.catalogueSelectionIndexes) EXPECT_EQ(index, 0);
  for (int index : s.installedSelectionIndexes) EXPECT_EQ(index, 0);
}

// A value of capacity - 1 characters is kept whole; one more character is
// cut off, and no other field changes.
TEST_F(SetupSessionTest, EveryTextStopsAtItsCapacityWithoutSpilling) {
  const std::vector<TextField> fields = textFields();
  for (const TextField& field : fields) {
    // Clears what the previous round wrote, so that any changed field can only come from the
    // current one.
    resetSession();
    const std::string longest(field.capacity - 1, 'x');
    EXPECT_TRUE(field.assign(longest)) << field.name;
    EXPECT_EQ(field.read(), longest) << field.name;
    // Two characters too many, and different from the 'x' before them, so one that slipped through
    // would show in the comparison.
    EXPECT_FALSE(field.assign(longest + "yz")) << field.name;
    EXPECT_EQ(field.read(), longest) << field.name;
    for (const TextField& other : fields) {
      // Both loops go over the same vector by reference, so equal addresses mean the field that
      // was just written.
      if (&other == &field) continue;
      const std::string_view initial = std::string_view(other.name) == "sourceRootPath" ? "C:\\" : "";
      EXPECT_EQ(other.read(), initial) << other.name << " after writing " << field.name;
    }
  }
}

TEST(FixedTextTest, AppendFormatAndSetKeepTheCapacity) {
  FixedText<8> text;
  EXPECT_TRUE(text.append("abc"));
  EXPECT_FALSE(text.append("defgh"));  // 3 + 5 > 7
  EXPECT_EQ(text, "abcdefg");
  // The full result would be "long-12345", ten characters; seven fit beside the NUL, and false
  // reports the cut.
  EXPECT_FALSE(text.format("%s-%d", "long", 12345));
  EXPECT_EQ(text, "long-12");
  EXPECT_TRUE(text.format("%d", 7));
  EXPECT_EQ(text, "7");

  text.set(1, 'x');  // just past the end extends by one
  EXPECT_EQ(text, "7x");
  text.set(5, 'y');  // beyond the end leaves no gap
  EXPECT_EQ(text, "7x");
  // A NUL written inside the text ends it there, so the length drops from 2 to 1.
  text.set(1, '\0');
  EXPECT_EQ(text, "7");
  // Position 3 held the 'g' of "long-12" earlier; past the end, a read must give NUL and not old
  // characters.
  EXPECT_EQ(text[3], '\0');

  FixedText<4> full{"abc"};
  full.set(3, 'd');  // the NUL's place is never taken
  EXPECT_EQ(full, "abc");
}

TEST(FixedTextTest, RawBufferWritesAreCutAtTheCapacity) {
  FixedText<4> text;
  std::memcpy(text.buffer(), "abcd", 4);  // a caller that forgot the NUL
  // Writing through buffer() bypasses the length, so it has to be worked out again afterwards.
  // Here all four places are taken, and the last one is given back to the NUL, which drops the
  // 'd'.
  text.syncLength();
  EXPECT_EQ(text, "abc");
}

}  // namespace
}  // namespace qrz

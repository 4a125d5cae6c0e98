// install.ins as setup reads it at start, the refusals with their lines on
// standard error, the limits of every field, and the component lists.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "run_flow.h"
#include "script_reader.h"
#include "session/setup_session.h"
#include "support/kit_test.h"

namespace qrz::testing {
namespace {

// Scripts here go through the same two steps: readKit writes a kit and has locateSource read it,
// giving 1 when the script is taken and 0 when it is refused. After a refusal, refusedWith
// compares both places where it shows, the message box and the line on standard error. Accepted
// scripts are judged by the fields left in session().
class ScriptReader : public KitTest {
 protected:
  // The kit at C:\KIT with `script`, read as setup reads it at start.
  int readKit(const ScriptText& script) {
    makeKit("C:\\KIT", script);
    return locateSource(nullptr);
  }
  // The box text is compared whole, and as a one-element list, so a second box fails the check as
  // surely as a wrong one. The line must begin with the script's path, while the reason may stand
  // anywhere in it. That is why a caller can pass just the start or a part of the wording.
  bool refusedWith(const std::string& reason) {
    const bool boxShown = messageTexts() == std::vector<std::string>{"Bad .ins file"};
    // The size test has to come first: it fails before problemLines()[0] is reached when nothing
    // was written. It also rejects a script that is reported twice.
    const bool lineWritten = problemLines().size() == 1 &&
                             problemLines()[0].find("Bad .ins file C:\\KIT\\install.ins: ") == 0 &&
                             problemLines()[0].find(reason) != std::string::npos;
    return boxShown && lineWritten;
  }
};

std::string repeated(char c, std::size_t count) { return std::string(count, c); }

TEST_F(ScriptReader, ReadsTheStandardKit) {
  // ASSERT and not EXPECT, since the fields below mean nothing once the script has been refused.
  ASSERT_EQ(readKit(standardScript()), 1);
  const SetupSession& s = session();
  EXPECT_EQ(s.productName, "Quorix/NT");
  EXPECT_STREQ(s.windowTitle.get(), "Quorix/NT 4.0 - Setup");
  EXPECT_EQ(s.defaultHomeDir, "c:\\qrz");
  // Nothing here makes the user an administrator or puts HOMEDIR in the registry, so the home
  // directory is the default one unchanged.
  EXPECT_EQ(s.homeDir, "c:\\qrz");
  EXPECT_EQ(s.registryPath, "Software\\Quorix\\NT");
  EXPECT_EQ(s.userSubdirName, "usr");
  EXPECT_EQ(s.diskCount, 3);
  EXPECT_EQ(s.userInstallOnly, 0);
  EXPECT_EQ(s.miscFontLetter, 'M');
  // The misc set is not among the three; it leaves just its letter in miscFontLetter. The loop
  // below indexes the catalogue, so a wrong count must end the test here.
  ASSERT_EQ(s.fontCatalogueCount, 3);
  const struct {
    const char* name;
    const char* title;
    std::uint32_t size;
    char letter;
  } fonts[] = {{"f1", "Standard fonts", 100, 'A'}, {"f2", "Print fonts", 200, 'B'}, {"f3", "Display fonts", 300, 'C'}};
  for (int i = 0; i < 3; ++i) {
    const FontEntry& entry = *s.fontCatalogue[static_cast<std::size_t>(i)];
    EXPECT_STREQ(entry.name, fonts[i].name);
    EXPECT_STREQ(entry.title.get(), fonts[i].title);
    EXPECT_EQ(entry.sizeKb, fonts[i].size);
    EXPECT_EQ(entry.letter, fonts[i].letter);
  }
  // The description repeats the title as its first line, and each line ends with CR LF, the last
  // one too.
  EXPECT_STREQ(s.fontCatalogue[0]->description.get(), "Standard fonts\r\n100 dpi\r\n");
  EXPECT_STREQ(s.fontCatalogue[1]->description.get(), "") << "a font set without NLINES has no description";
  EXPECT_TRUE(messageTexts().empty());
  EXPECT_TRUE(problemLines().empty());
}

// Each row changes the standard kit so that the script is refused.
TEST_F(ScriptReader, RefusesAScriptWithTheKeyNamedOnStandardError) {
  // A reason is a part of the line that must appear, so short ones suffice. Several values are
  // chosen to look valid once cut to a narrower type: 257 and -255 both become 1 in 8 bits, and
  // 4294967396 becomes 100 in 32 bits. Those rows fail if the range is checked after the cut.
  // PROTO of 65 is the 3 characters of "c:\" and 62 more. Rows that add a font set also write its
  // L1 line, so that a missing title cannot be what refuses them.
  const struct {
    const char* what;
    std::function<void(ScriptText&)> change;
    const char* reason;
  } cases[] = {
      {"NAME missing", [](ScriptText& t) { t.remove("setup", "NAME"); }, "[setup] NAME is missing or empty"},
      {"version missing", [](ScriptText& t) { t.set("version", "setup", ""); }, "[version] setup is missing"},
      {"PROTO missing", [](ScriptText& t) { t.remove("setup", "PROTO"); }, "[setup] PROTO is missing"},
      {"RegPath missing", [](ScriptText& t) { t.remove("RegDB"); }, "[RegDB] RegPath is missing"},
      {"g1 missing", [](ScriptText& t) { t.remove("DIRECTORIES", "g1"); }, "[DIRECTORIES] g1 is missing"},
      {"NDISKS missing", [](ScriptText& t) { t.remove("setup", "NDISKS"); }, "[setup] NDISKS must be"},
      {"NDISKS 0", [](ScriptText& t) { t.set("setup", "NDISKS", "0"); }, "[setup] NDISKS must be"},
      {"NDISKS 256", [](ScriptText& t) { t.set("setup", "NDISKS", "256"); }, "[setup] NDISKS must be"},
      {"NDISKS 10", [](ScriptText& t) { t.set("setup", "NDISKS", "10"); }, "NDISKS must be a number of disks from 1 to 9"},
      {"NDISKS 257", [](ScriptText& t) { t.set("setup", "NDISKS", "257"); }, "NDISKS must be a number of disks"},
      {"NDISKS -255", [](ScriptText& t) { t.set("setup", "NDISKS", "-255"); }, "NDISKS must be a number of disks"},
      {"component empty", [](ScriptText& t) { t.set("USER", "u2", ""); }, "[USER] u2 is missing or empty"},
      {"component size negative", [](ScriptText& t) { t.set("server", "s2", "-4Y"); },
       "[server] s2: the size must be a number of Kb below 4294967296"},
      {"component size beyond 32 bits", [](ScriptText& t) { t.set("server", "s1", "4294967396X"); },
       "[server] s1: the size must be a number of Kb"},
      {"font size beyond 32 bits", [](ScriptText& t) { t.set("FONTS", "f2", "99999999999B"); },
       "[FONTS] f2: the size must be a number of Kb"},
      {"font set without L1", [](ScriptText& t) { t.remove("f2"); }, "[FONTS] f2: its section [f2] has no L1 line"},
      {"misc without L1", [](ScriptText& t) { t.remove("misc"); }, "[FONTS] misc: its section [misc] has no L1"},
      {"font value empty", [](ScriptText& t) { t.set("FONTS", "f3", ""); }, "[FONTS] f3 is missing or empty"},
      {"font sets without misc", [](ScriptText& t) { t.remove("FONTS", "misc"); },
       "[FONTS] holds font sets but no misc set"},
      {"PROTO of 65", [](ScriptText& t) { t.set("setup", "PROTO", "c:\\" + repeated('p', 62)); },
       "[setup] PROTO is longer than 64 characters"},
      {"RegPath of 65", [](ScriptText& t) { t.set("RegDB", "RegPath", repeated('r', 65)); },
       "[RegDB] RegPath is longer than 64"},
      {"g1 of 8", [](ScriptText& t) { t.set("DIRECTORIES", "g1", "usrusrus"); }, "[DIRECTORIES] g1 is longer than 7"},
      {"g2 of 16", [](ScriptText& t) { t.set("DIRECTORIES", "g2", repeated('b', 16)); },
       "[DIRECTORIES] g2 is longer than 15"},
      {"g3 of 12", [](ScriptText& t) { t.set("DIRECTORIES", "g3", repeated('f', 12)); },
       "[DIRECTORIES] g3 is longer than 11"},
      {"g3 out of the home", [](ScriptText& t) { t.set("DIRECTORIES", "g3", "..\\..\\etc"); },
       "[DIRECTORIES] g3 must name a folder below the home directory"},
      {"g2 with a dot component", [](ScriptText& t) { t.set("DIRECTORIES", "g2", "bin\\.\\x"); },
       "[DIRECTORIES] g2 must name a folder below"},
      {"g2 with a drive", [](ScriptText& t) { t.set("DIRECTORIES", "g2", "c:\\qrz\\bin"); },
       "[DIRECTORIES] g2 must name a folder below"},
      {"g1 from the root", [](ScriptText& t) { t.set("DIRECTORIES", "g1", "\\usr"); },
       "[DIRECTORIES] g1 must name a folder below"},
      {"g1 with a trailing backslash", [](ScriptText& t) { t.set("DIRECTORIES", "g1", "usr\\"); },
       "[DIRECTORIES] g1 must name a folder below"},
      {"g3 with a character Windows refuses", [](ScriptText& t) { t.set("DIRECTORIES", "g3", "fo*nts"); },
       "[DIRECTORIES] g3 must name a folder below"},
      {"g3 with a slash", [](ScriptText& t) { t.set("DIRECTORIES", "g3", "a/../b"); },
       "[DIRECTORIES] g3 must name a folder below"},
      {"font set that leads out",
       [](ScriptText& t) { t.set("FONTS", "a\\..\\..\\etc", "1Z").set("a\\..\\..\\etc", "L1", "x"); },
       "[FONTS] a\\..\\..\\etc: a font set's name must be a plain file name"},
      {"font set named ..", [](ScriptText& t) { t.set("FONTS", "..", "1Z").set("..", "L1", "x"); },
       "[FONTS] ..: a font set's name must be a plain file name"},
      {"font set with a control byte", [](ScriptText& t) { t.set("FONTS", "f\x1b[2J", "1Z").set("f\x1b[2J", "L1", "x"); },
       "[FONTS] f\\x1B[2J: a font set's name must be"},
      {"component with a colon", [](ScriptText& t) { t.set("USER", "c:x", "1Q"); },
       "[USER] c:x: a component's name must be a plain file name"},
      {"16 font sets",
       [](ScriptText& t) {
         // The standard kit brings f1 to f3, so adding f4 to f16 makes 16 sets, one above the
         // limit. The misc set does not count towards it.
         for (int i = 4; i <= 16; ++i) {
           t.set("FONTS", "f" + std::to_string(i), "1Z").set("f" + std::to_string(i), "L1", "x");
         }
       },
       "[FONTS] holds more than 15 font sets"},
      {"[FONTS] names over 150 bytes",
       [](ScriptText& t) {
         // Three long names on top of the standard ones make 6 sets, well below 15, so the length
         // of the key list is what must refuse the script.
         for (const char* name : {"long-font-name-number-one-aaaaaaaaaaaaaaaaaaaa", "long-font-name-number-two-bbbbbbbbbbbbbbbbbbbb",
                                  "long-font-name-number-three-cccccccccccccccccc"}) {
           t.set("FONTS", name, "1Z").set(name, "L1", "x");
         }
       },
       "[FONTS] key names take more than 150 bytes"},
      {"16 server components",
       [](ScriptText& t) {
         // With s1 and s2 of the standard kit this makes 16 components, one too many. Their short
         // names stay far below 256 bytes, so the count is the limit that is met.
         for (int i = 3; i <= 16; ++i) t.set("server", "s" + std::to_string(i), "1Q");
       },
       "[server] holds more than 15 components"},
      {"[USER] names over 256 bytes",
       [](ScriptText& t) {
         // Eight names of 40 characters and their NULs take 8 * 41 = 328 bytes, over the 256
         // allowed. With the two standard components there are just 10, so the limit of 15 plays
         // no part.
         for (char c : std::string("abcdefgh")) t.set("USER", std::string(40, c), "1Q");
       },
       "[USER] holds more than 15 components or key names of more than 256 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each row; a change left over from an earlier row could be refused first and
    // hide the one under test.
    ScriptText script = standardScript();
    c.change(script);
    // A new host forgets the boxes of the row before, which refusedWith would otherwise count. The
    // answer must be queued before readKit, because the refusal shows its box during that call.
    host = ScriptedHost();
    host.answer(IDOK);
    resetSession();
    // The lines gather from row to row, and refusedWith accepts exactly one, so the list is
    // emptied before the next script is read.
    const_cast<std::vector<std::string>&>(problemLines()).clear();
    EXPECT_EQ(readKit(script), 0);
    // The text after << is evaluated when the check fails, perhaps because no line was written, so
    // it must not index an empty list.
    EXPECT_TRUE(refusedWith(c.reason)) << (problemLines().empty() ? "(no line)" : problemLines()[0]);
  }
}

TEST_F(ScriptReader, AMissingScriptIsRefused) {
  // readKit would write an install.ins, so the folder is made by hand and locateSource is called
  // directly.
  setProgramPath("C:\\EMPTY\\SETUP.EXE");
  makeDirectory("C:\\EMPTY");
  host.answer(IDOK);
  EXPECT_EQ(locateSource(nullptr), 0);
  EXPECT_EQ(messageTexts(), std::vector<std::string>{"Bad .ins file"});
  EXPECT_EQ(host.messages()[0].caption, "Error") << "without a title the box has the default caption";
}

// The largest values that still fit are read whole.
TEST_F(ScriptReader, TakesEveryFieldUpToItsLimit) {
  ScriptText script = standardScript();
  // "c:\" and 61 more characters make 64, the longest PROTO that is taken; the refusal table has
  // the same path with one more.
  const std::string proto = "c:\\" + repeated('p', 61);
  script.set("setup", "PROTO", proto)
      .set("RegDB", "RegPath", repeated('r', 64))
      .set("DIRECTORIES", "g1", "usrusru")
      .set("DIRECTORIES", "g2", repeated('b', 15))
      .set("DIRECTORIES", "g3", repeated('f', 11))
      .set("setup", "NDISKS", "9");
  // f4 to f15 bring the catalogue to 15 sets. Their names are short, so the key list stays far
  // from its own limit of 150 bytes.
  for (int i = 4; i <= 15; ++i) script.set("FONTS", "f" + std::to_string(i), "1Z").set("f" + std::to_string(i), "L1", "x");
  // Together with s1 and s2 these make 15 components, the most a section may hold.
  for (int i = 3; i <= 15; ++i) script.set("server", "s" + std::to_string(i), "1Q");
  ASSERT_EQ(readKit(script), 1) << (problemLines().empty() ? "" : problemLines()[0]);
  EXPECT_EQ(session().defaultHomeDir, proto);
  EXPECT_EQ(session().registryPath.size(), 64u);
  EXPECT_EQ(session().userSubdirName, "usrusru");
  EXPECT_EQ(session().fontCatalogueCount, 15);
  EXPECT_EQ(session().diskCount, 9);
}

// 150 bytes of [FONTS] key names (names with their NULs, and the NUL that
// ends the list) fit; one byte more does not.
TEST_F(ScriptReader, FontKeyListFitsAt150Bytes) {
  // With extra 0 the name has 134 characters, 135 bytes with its NUL, and 135 + 15 = 150 fits.
  // With extra 1 the list comes to 151 bytes and the script is refused.
  for (const std::size_t extra : {0u, 1u}) {
    SCOPED_TRACE(extra);
    ScriptText script = standardScript();
    // misc, f1, f2, f3: 5 + 3 + 3 + 3 bytes, and the final NUL: 15.
    const std::string name(150 - 15 - 1 + extra, 'n');
    script.set("FONTS", name, "1Z").set(name, "L1", "x");
    host = ScriptedHost();
    // The box appears in the refused round alone, so the other one gets no answer to give.
    if (extra != 0) host.answer(IDOK);
    resetSession();
    EXPECT_EQ(readKit(script), extra == 0 ? 1 : 0);
  }
}

// NAME and the version are merely shown, so they are cut where a path or folder name of excess
// length would refuse the script. NAME keeps 39 of its 45 characters, and "4.0.1234" keeps 7 of 8.
// The window title is put together from the cut texts.
TEST_F(ScriptReader, CutsDisplayTextsToTheirFields) {
  ScriptText script = standardScript();
  script.set("setup", "NAME", repeated('N', 45)).set("version", "setup", "4.0.1234");
  ASSERT_EQ(readKit(script), 1);
  EXPECT_EQ(session().productName, repeated('N', 39));
  EXPECT_EQ(session().setupVersion, "4.0.123");
  EXPECT_EQ(std::string(session().windowTitle.get()), repeated('N', 39) + " 4.0.123 - Setup");
}

// The number at the start of the value counts and the words after it are ignored. 9 is also the
// highest number allowed.
TEST_F(ScriptReader, TakesTheWholeNumberOfDisks) {
  ScriptText script = standardScript();
  script.set("setup", "NDISKS", "9 disks");
  ASSERT_EQ(readKit(script), 1);
  EXPECT_EQ(session().diskCount, 9);
}

// An administrator's home takes the drive of the Windows directory, then win32app, then PROTO
// without its own drive. With D:\WINNT, c:\qrz becomes D:\win32app\qrz. In the last row
// "C:\win32app\" has 12 characters, and 52 more reach the limit of 64 exactly.
TEST_F(ScriptReader, MovesAnAdministratorsHomeUnderWin32app) {
  const struct {
    const char* windows;
    std::string proto;
    std::string home;
  } cases[] = {
      {"C:\\WINDOWS", "c:\\prog", "C:\\win32app\\prog"},
      {"C:\\WINDOWS", "c:\\apps\\prog", "C:\\win32app\\apps\\prog"},
      {"D:\\WINNT", "c:\\qrz", "D:\\win32app\\qrz"},
      {"C:\\WINDOWS", "c:\\" + repeated('p', 52), "C:\\win32app\\" + repeated('p', 52)},
  };
  // Set once before the loop, so it has to outlast resetSession; the check of isAdministrator in
  // each row would show if it did not.
  setAdministrator(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.proto);
    ::setenv("QRZ_WINDIR", c.windows, 1);
    resetSession();
    ScriptText script = standardScript();
    script.set("setup", "PROTO", c.proto);
    ASSERT_EQ(readKit(script), 1);
    EXPECT_EQ(session().isAdministrator, 1);
    EXPECT_EQ(session().defaultHomeDir, c.home);
    EXPECT_EQ(session().homeDir, c.home);
  }
}

// Moving the home needs a drive and a root in PROTO, and the first three rows each lack one or
// both. The row with 53 letters has a PROTO of 56 characters, which is allowed by itself, but 12 +
// 53 = 65 after the move. The last row gives a Windows directory without a drive, so there is none
// to move to.
TEST_F(ScriptReader, RefusesAnAdministratorsHomeThatCannotBeMoved) {
  const struct {
    const char* windows;
    std::string proto;
    const char* reason;
  } cases[] = {
      {"C:\\WINDOWS", "c:prog", "[setup] PROTO is not a full path"},
      {"C:\\WINDOWS", "prog\\x", "[setup] PROTO is not a full path"},
      {"C:\\WINDOWS", "\\prog", "[setup] PROTO is not a full path"},
      {"C:\\WINDOWS", "c:\\" + repeated('p', 53), "[setup] PROTO under win32app is longer than 64 characters"},
      {"WINDOWS", "c:\\qrz", "the Windows directory cannot be determined"},
  };
  setAdministrator(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.proto);
    ::setenv("QRZ_WINDIR", c.windows, 1);
    host = ScriptedHost();
    host.answer(IDOK);
    resetSession();
    const_cast<std::vector<std::string>&>(problemLines()).clear();
    ScriptText script = standardScript();
    script.set("setup", "PROTO", c.proto);
    EXPECT_EQ(readKit(script), 0);
    EXPECT_TRUE(refusedWith(c.reason)) << (problemLines().empty() ? "(no line)" : problemLines()[0]);
  }
}

// HOMEDIR of the current user's branch replaces PROTO when it fits the
// 64 characters of the home directory; otherwise PROTO stands.
TEST_F(ScriptReader, TakesTheHomeDirectoryFromTheRegistryWhenItFits) {
  // The line is written as it stands in a registry file, where a backslash is doubled, and C++
  // doubles it again. A null home marks the row whose own value is expected: 3 + 61 = 64
  // characters. One more letter makes 65 and the value is passed over. The last row is passed over
  // for its type and not for its length.
  const struct {
    std::string line;
    const char* home;
  } cases[] = {
      {"\"d:\\\\earlier\"", "d:\\earlier"},
      {"\"d:\\\\" + repeated('h', 61) + "\"", nullptr},  // 64 characters: taken
      {"\"d:\\\\" + repeated('h', 62) + "\"", "c:\\qrz"},
      {"\"d:\\\\" + repeated('h', 76) + "\"", "c:\\qrz"},  // 79 characters
      {"hex(2):64,3a,5c,71,00", "c:\\qrz"},             // an expandable string
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    registryFile(folder.path() + "/config/quorix/registry.reg", "HKEY_CURRENT_USER", {{"HOMEDIR", c.line}});
    // No row expects e:\shared. It is there to show that an unusable value of the current user
    // falls back to PROTO and not to the default user's HOMEDIR.
    defaultUserRegistry({{"HOMEDIR", "e:\\shared"}});
    resetSession();
    ASSERT_EQ(readKit(standardScript()), 1);
    if (c.home == nullptr) {
      EXPECT_EQ(session().homeDir, "d:\\" + repeated('h', 61));
    } else {
      EXPECT_EQ(session().homeDir, c.home);
    }
  }
}

// The size is the leading number and the letter is simply the last character, whatever it is. In
// "120" the 0 therefore serves twice, as a digit of the size and as the letter. The letter keeps
// its case, as "7m" shows.
TEST_F(ScriptReader, ReadsFontValuesAsSizeAndLastCharacter) {
  ScriptText script = standardScript();
  script.set("FONTS", "f1", "120").set("FONTS", "f2", "65536B").set("FONTS", "misc", "7m");
  ASSERT_EQ(readKit(script), 1);
  EXPECT_EQ(session().fontCatalogue[0]->sizeKb, 120u);
  EXPECT_EQ(session().fontCatalogue[0]->letter, '0');
  EXPECT_EQ(session().fontCatalogue[1]->sizeKb, 65536u) << "sizes are not cut to 16 bits";
  EXPECT_EQ(session().miscFontLetter, 'm');
}

// The section has nowhere near as many lines as NLINES claims, so the read must be bounded by the
// length of the text, 1023 characters, and not by the count. "Print fonts" and CR LF are 13
// characters, which leaves 4 of L2 in the 17 compared.
TEST_F(ScriptReader, KeepsDescriptionsWithinTheirTextHoweverManyLines) {
  ScriptText script = standardScript();
  script.set("f2", "NLINES", "2000000000").set("f2", "L2", repeated('d', 300));
  ASSERT_EQ(readKit(script), 1);
  const std::string description = session().fontCatalogue[1]->description.get();
  EXPECT_EQ(description.size(), 1023u);
  EXPECT_EQ(description.substr(0, 17), "Print fonts\r\n" + repeated('d', 4));
}

TEST_F(ScriptReader, MiscAnywhereInTheListIsNotASetOfTheCatalogue) {
  ScriptText script;
  script = standardScript();
  // The section is rebuilt to put the misc set between two others, and in capitals. It must be
  // recognised in either case and leave no gap, so that f2 follows f1 at index 1.
  script.remove("FONTS").set("FONTS", "f1", "100A").set("FONTS", "MISC", "5M").set("FONTS", "f2", "200B");
  script.set("MISC", "L1", "misc");
  ASSERT_EQ(readKit(script), 1);
  ASSERT_EQ(session().fontCatalogueCount, 2);
  EXPECT_STREQ(session().fontCatalogue[1]->name, "f2");
  EXPECT_EQ(session().miscFontLetter, 'M');
}

// A misc set is required once there are font sets; with none at all the script is accepted without
// it.
TEST_F(ScriptReader, AnEmptyFontsSectionGivesAnEmptyCatalogue) {
  ScriptText script = standardScript();
  script.remove("FONTS");
  ASSERT_EQ(readKit(script), 1);
  EXPECT_EQ(session().fontCatalogueCount, 0);
}

TEST_F(ScriptReader, ReadsComponentTotalsAndLettersAfresh) {
  ScriptText script = standardScript();
  // 4294967295 is the largest size a component may have. Added to the sizes of s1 and s2 it goes
  // beyond 32 bits, which is what puts the total at its ceiling.
  script.remove("USER").set("server", "big", "4294967295Z");
  ASSERT_EQ(readKit(script), 1);
  // A leftover from an earlier read. readComponents must clear the letters before it adds its own,
  // or the result would begin with "stale".
  session().serverLetters.assign("stale");
  ASSERT_EQ(readComponents(), 1);
  EXPECT_EQ(session().serverLetters, "XYZ");
  EXPECT_EQ(session().serverSizeTotal, 4294967295u) << "a total is held at the largest count, never wrapped";
  EXPECT_EQ(session().userLetters, "");
  EXPECT_EQ(session().userSizeTotal, 0u);
}

TEST_F(ScriptReader, SumsComponentsBeyondSixteenBits) {
  ScriptText script = standardScript();
  // 65535 + 1 = 65536, which would be 0 in a 16-bit total.
  script.set("server", "s1", "65535X").set("server", "s2", "1Y");
  ASSERT_EQ(readKit(script), 1);
  ASSERT_EQ(readComponents(), 1);
  EXPECT_EQ(session().serverSizeTotal, 65536u);
  EXPECT_EQ(session().userSizeTotal, 30u);
  EXPECT_EQ(session().userLetters, "UV");
}

TEST_F(ScriptReader, AComponentWithAnEmptyValueStopsTheComponentRead) {
  ScriptText script = standardScript();
  // The good script has to be read first, because locateSource itself refuses an empty component.
  // The file is then replaced, and readComponents meets the empty value when it reads the file
  // again.
  ASSERT_EQ(readKit(script), 1);
  script.set("USER", "u2", "");
  writeKitFile("C:\\KIT\\install.ins", script.text());
  EXPECT_EQ(readComponents(), 0);
  // The server section is read before USER, so its letters are complete. In USER the letter of u1
  // was already added when u2 stopped the read: after a 0 the session holds a part of the lists.
  EXPECT_EQ(session().serverLetters, "XY");
  EXPECT_EQ(session().userLetters, "U");
  EXPECT_TRUE(messageTexts().empty());
}

TEST_F(ScriptReader, ReadsSingleValuesWholeOrNotAtAll) {
  ScriptText script = standardScript();
  script.set("setup", "LONG", repeated('l', 65)).set("setup", "FULL", repeated('f', 64));
  ASSERT_EQ(readKit(script), 1);
  ScriptValue value;
  EXPECT_EQ(readScriptValue("setup", "FULL", value), 64u);
  EXPECT_EQ(value, repeated('f', 64));
  // The return value is the full length even when the value does not fit, so a caller can tell a
  // value that is too long (65) from a missing one (0), though neither gives a text. The variable
  // still held the 64 characters of FULL, so finding it empty shows that it was cleared.
  EXPECT_EQ(readScriptValue("setup", "LONG", value), 65u);
  EXPECT_TRUE(value.empty()) << "a value longer than 64 characters is never cut";
  EXPECT_EQ(readDirectoryName("g3", value), 5u);
  EXPECT_EQ(value, "fonts");
  EXPECT_EQ(readScriptValue("setup", "MISSING", value), 0u);
}

}  // namespace
}  // namespace qrz::testing

// qrzkit's rules on their own: disk sizes, member names and the edit of a
// script's values.
#include <gtest/gtest.h>

#include "disk_size.h"
#include "member_name.h"
#include "script_parts.h"

namespace qrz::kit {
namespace {

// Fractions of a byte are cut off: 1.2 * 1048576 = 1258291.2 gives 1258291. 4096m, which is 2^32,
// is the largest size taken. A fraction needs a unit and a digit after its dot, and a number too
// long for 64 bits must give no size instead of wrapping round to a small one.
TEST(DiskSize, ReadsBytesKbAndMb) {
  const struct {
    const char* text;
    std::optional<std::uint64_t> bytes;
  } cases[] = {
      {"1440k", 1440 * 1024},      {"1.2m", 1258291},      {"64m", 64u << 20},     {"1.44M", 1509949},
      {"360K", 360 * 1024},        {"20000", 20000},       {"4096m", 1ull << 32},  {"4097m", std::nullopt},
      {"0", std::nullopt},         {"1.5", std::nullopt},  {"k", std::nullopt},    {"12g", std::nullopt},
      {"-1k", std::nullopt},       {"1.k", std::nullopt},  {"", std::nullopt},     {"99999999999999999999m", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parseDiskSize(c.text), c.bytes) << c.text;
}

// An empty answer means that the name is fine. Device names are refused in small letters and with
// an extension too, as con.txt shows.
TEST(MemberName, TakesDosNamesOnly) {
  for (const char* name : {"QUORIX.EXE", "a", "README", "x.y", "ABCDEFGH.IJK", "MY-FILE1.$$$", "{A}~!.#@%"}) {
    EXPECT_EQ(memberNameFault(name), "") << name;
  }
  const struct {
    const char* name;
    const char* fault;
  } refused[] = {
      {"ABCDEFGHI.TXT", "its name before the dot is longer than 8 characters"},
      {"A.TEXT", "its extension is longer than 3 characters"},
      {".PROFILE", "its name before the dot is empty"},
      {"NAME.", "its extension is empty"},
      {"A.B.C", "DOS takes no '.' in a name"},
      {"A B.TXT", "DOS takes no ' ' in a name"},
      {"A+B", "DOS takes no '+' in a name"},
      {"\xC4.TXT", "it holds a byte that is no printable ASCII"},
      {"con.txt", "DOS would take it for the device CON"},
      {"LPT1", "DOS would take it for the device LPT1"},
  };
  // Each fault is listed without the beginning they share, which is put in front here.
  for (const auto& c : refused) EXPECT_EQ(memberNameFault(c.name), std::string("not an 8.3 DOS name: ") + c.fault) << c.name;
  EXPECT_EQ(memberNameFault("COM0"), "") << "COM0 is no device";
  EXPECT_EQ(foldedName("Readme.Txt"), "README.TXT");
}

TEST(ScriptParts, AreReadAsSetupReadsThemInTheScriptsOrder) {
  const std::string script =
      "[FONTS]\nmisc=M\n[server]\nprog = 12A\n;off=Z\nprog=99Q\ndata=\"B\"\n[user]\nprefs=U \n";
  const std::vector<ScriptPart> parts = scriptParts(script);
  // Four parts from six lines with a key: the commented one and the second prog are left out.
  // ASSERT, because the lines below index up to parts[3].
  ASSERT_EQ(parts.size(), 4u);
  EXPECT_EQ(parts[0].key, "misc");
  EXPECT_EQ(parts[0].kind, PartKind::kFontSet);
  EXPECT_EQ(parts[1].key, "prog");
  EXPECT_EQ(parts[1].sizeKb, 12u) << "the first of two keys of one name counts";
  EXPECT_EQ(parts[1].letter, 'A');
  EXPECT_EQ(parts[2].value, "B");
  // A letter alone is well formed and has no size, which differs from a size of 0. The quotes
  // around the value are already gone.
  EXPECT_EQ(parts[2].sizeKb, std::nullopt);
  EXPECT_TRUE(parts[2].wellFormed);
  EXPECT_EQ(parts[3].section, "USER") << "section names without regard to case";
}

// Blanks and quotes around the old value stay. A missing key goes after the section's last line
// with content, before the blank line, and takes the script's own line end; a last line without
// one gets it first. Without the section, the script comes back unchanged.
TEST(ScriptParts, AValueIsReplacedWithEveryOtherByteKept) {
  const struct {
    const char* script;
    const char* section;
    const char* key;
    const char* value;
    const char* edited;
  } cases[] = {
      {"[server]\nprog = A \n", "server", "prog", "4A", "[server]\nprog = 4A \n"},
      {"[server]\r\nprog=\"A\"\r\n", "SERVER", "PROG", "4A", "[server]\r\nprog=\"4A\"\r\n"},
      {"[setup]\nNAME=x\n\n[other]\n", "setup", "NDISKS", "2", "[setup]\nNAME=x\nNDISKS=2\n\n[other]\n"},
      {"[setup]\r\nNAME=x", "setup", "NDISKS", "2", "[setup]\r\nNAME=x\r\nNDISKS=2\r\n"},
      {"[setup]\nNDISKS=\n", "setup", "NDISKS", "3", "[setup]\nNDISKS=3\n"},
      {"[other]\nNDISKS=1\n", "setup", "NDISKS", "3", "[other]\nNDISKS=1\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(withValue(c.script, c.section, c.key, c.value), c.edited) << c.script;
}

}  // namespace
}  // namespace qrz::kit

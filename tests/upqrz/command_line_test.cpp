/*
 * Runs the command line parser on argument lists and checks the outcome and the session it fills,
 * then tests two helpers directly: the attribute number reader and the completion of archive
 * names. Bad input ends in two ways that the tests keep apart: a malformed line returns the usage
 * outcome, while an invalid attribute value or an overlong path exits the process with code 1.
 */
#include "command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "attribute_value.h"

namespace qrz {
namespace {

struct ParsedLine {
  CommandLineOutcome outcome;
  UnpackSession session;
};

// The strings behind argv die when this returns, so whatever the tests read from the session must
// be its own copy. argv has no closing null pointer; the parser has to go by the count, which
// includes the program name.
ParsedLine parse(std::vector<std::string> arguments) {
  std::vector<const char*> argv{"upqrz"};
  // Taken by reference because argv keeps the pointer: a copy made in the loop would be gone after
  // its pass.
  for (const std::string& a : arguments) argv.push_back(a.c_str());
  ParsedLine parsed{CommandLineOutcome::usage, {}};
  parsed.outcome = parseCommandLine(parsed.session, static_cast<int>(argv.size()), argv.data());
  return parsed;
}

// "dir" matches in any case and sets one flag; "directory" sets the bases flag as well, and a
// "-dir" before or after it does not take that back.
TEST(CommandLine, OptionWordsAndPrefixes) {
  struct Case {
    std::vector<std::string> arguments;
    bool dir, bases, attrlist;
  } cases[] = {
      {{"a", "-dir"}, true, false, false},
      {{"a", "/DIR"}, true, false, false},
      {{"a", "-Dir"}, true, false, false},
      {{"a", "-directory"}, true, true, false},
      {{"a", "/directory"}, true, true, false},
      {{"a", "-dir", "-directory"}, true, true, false},
      {{"a", "-directory", "-dir"}, true, true, false},
      {{"a", "-ATTRLIST"}, false, false, true},
      {{"a", "/attrlist", "-dir"}, true, false, true},
  };
  for (const Case& c : cases) {
    ParsedLine parsed = parse(c.arguments);
    SCOPED_TRACE(c.arguments.back());
    ASSERT_EQ(parsed.outcome, CommandLineOutcome::run);
    EXPECT_EQ(parsed.session.listDirectory, c.dir);
    EXPECT_EQ(parsed.session.listBases, c.bases);
    EXPECT_EQ(parsed.session.listAttributes, c.attrlist);
  }
}

TEST(CommandLine, UsageCases) {
  // An unknown word after "-" is refused, but after "/" it counts as a plain argument, which lets
  // absolute paths through.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"-dir"},                       // no infile
      {"a", "b", "c"},                // third plain argument
      {"a", "-Directory"},            // "directory" only in lower case
      {"a", "-DIRECTORY"},
      {"a", "-attr"},                 // value missing
      {"a", "-path"},
      {"a", "-"},                     // empty option word
      {"a", "/"},                     // "/" alone: an option with an empty word
      {"/"},
      {"a", "*", "/"},
      {"a", "-x"},
      {"a", "/dirx", "b", "c"},       // "/dirx" is a plain argument: three of them
  };
  for (const auto& arguments : cases) {
    std::string shown;
    for (const std::string& a : arguments) shown += a + " ";
    SCOPED_TRACE(shown);
    EXPECT_EQ(parse(arguments).outcome, CommandLineOutcome::usage);
  }
}

// The first plain argument is the archive and the second the file spec, even with an option
// between them.
TEST(CommandLine, PlainArgumentsAndSlashPaths) {
  ParsedLine parsed = parse({"/srv/kit/data.qrz", "/DIR", "*.TXT"});
  ASSERT_EQ(parsed.outcome, CommandLineOutcome::run);
  EXPECT_EQ(parsed.session.archiveName, "/srv/kit/data.qrz");
  EXPECT_EQ(parsed.session.fileSpec, "*.TXT");
  EXPECT_TRUE(parsed.session.listDirectory);

  parsed = parse({"data"});
  EXPECT_EQ(parsed.session.fileSpec, "*");  // the applied default
}

// "-dir" is consumed here as the value of "-path", so it becomes a folder name and the listing
// flag stays off.
TEST(CommandLine, AttrAndPathTakeTheNextArgumentWhateverItIs) {
  ParsedLine parsed = parse({"-attr", "7", "-path", "-dir", "data", "-attr", "0x1F"});
  ASSERT_EQ(parsed.outcome, CommandLineOutcome::run);
  EXPECT_EQ(parsed.session.attributeFilter, 31);  // the later value wins
  EXPECT_STREQ(parsed.session.outputPath, "-dir\\");
  EXPECT_FALSE(parsed.session.listDirectory);
  EXPECT_EQ(parsed.session.attributeFilter, 31);
}

// A backslash is added unless the value already ends in one or in "/".
TEST(CommandLine, OutputPathGetsOneSeparator) {
  struct Case {
    const char* value;
    const char* expected;
    bool set;
  } cases[] = {
      {"C:\\OUT", "C:\\OUT\\", true},
      {"C:\\OUT\\", "C:\\OUT\\", true},
      {"out/", "out/", true},
      {"A:", "A:\\", true},
      {"", "", false},  // the current folder, never the root
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    ParsedLine parsed = parse({"data", "-path", c.value});
    EXPECT_STREQ(parsed.session.outputPath, c.expected);
    EXPECT_EQ(parsed.session.hasOutputPath, c.set);
  }
  // A later empty value also undoes an earlier path, flag included.
  ParsedLine replaced = parse({"data", "-path", "x", "-path", ""});
  EXPECT_FALSE(replaced.session.hasOutputPath);
}

TEST(CommandLine, OutputPathCapacity) {
  // 254 characters and a separator fill the 256-byte buffer with its NUL.
  ParsedLine parsed = parse({"data", "-path", std::string(254, 'p')});
  EXPECT_EQ(std::string(parsed.session.outputPath).size(), 255u);
  parsed = parse({"data", "-path", std::string(254, 'p') + "\\"});
  EXPECT_EQ(std::string(parsed.session.outputPath).size(), 255u);
  // 255 characters plus separator and NUL would need 257 bytes. EXPECT_EXIT runs the call in a
  // child process, so the exit does not end the test program; the empty pattern accepts any error
  // output.
  EXPECT_EXIT(parse({"data", "-path", std::string(255, 'p')}), testing::ExitedWithCode(1),
              "");
}

TEST(CommandLine, InvalidAttrEndsTheRun) {
  EXPECT_EXIT(parse({"data", "-attr", "300"}), testing::ExitedWithCode(1), "");
}

// The prefix picks the base: "010" is octal 8, and "08" fails because 8 is no octal digit. Leading
// blanks and a plus sign pass, but anything left after the digits is refused, even a blank, as are
// values outside 0 to 255.
TEST(AttributeValue, AutomaticBase) {
  struct Case {
    const char* text;
    int expected;  // -1: refused
  } cases[] = {
      {"0x1F", 31}, {"0X10", 16}, {"010", 8}, {"16", 16}, {"0", 0},  {"255", 255},
      {" 7", 7},    {"+7", 7},    {"08", -1}, {"-1", -1}, {"256", -1}, {"300", -1},
      {"12abc", -1}, {"x", -1},   {"", -1},   {"0x", -1}, {" ", -1},  {"7 ", -1},
      {"99999999999999999999", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::optional<int> value = parseAttributeValue(c.text);
    EXPECT_EQ(value.value_or(-1), c.expected);
  }
}

// Only a dot in the last path component counts as an extension. Without one the whole path is
// lower-cased and ".qrz" added; with one, even a bare final dot, the name stays as typed.
TEST(ArchiveName, Completion) {
  struct Case {
    const char* infile;
    const char* expected;
  } cases[] = {
      {"data", "data.qrz"},
      {"DATA", "data.qrz"},
      {"DATA.ARC", "DATA.ARC"},
      {"DATA.", "DATA."},
      {"C:\\KIT.1\\DATA", "c:\\kit.1\\data.qrz"},
      {"kit.d/Data", "kit.d/data.qrz"},
      {"A:DATA", "a:data.qrz"},
      {"/srv/Kit/data.qrz", "/srv/Kit/data.qrz"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(completeArchiveName(c.infile), c.expected) << c.infile;
  }
}

}  // namespace
}  // namespace qrz

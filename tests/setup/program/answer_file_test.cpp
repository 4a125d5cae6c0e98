// The answer file's text: sections, keys, comments, quoted values, the
// escapes of a box's text, and what a recorded value looks like.
#include <gtest/gtest.h>

#include <string>

#include "unattended/answer_file.h"

namespace qrz {
namespace {

// Feeds short texts to the answer file's parser and checks the sections, values and line numbers
// or the error that come back. The other tests cover the way out: a recorded value or a box's text
// is encoded, compared with its exact written form and decoded again, so writer and reader must
// change together. The last one checks the tables that tie section and button names to their
// numbers.
TEST(AnswerFile, ReadsSectionsKeysAndValuesAsTheyAreMeant) {
  const AnswerParse parse = parseAnswerFile(
      "; a comment\r\n"
      "# another\n"
      "\n"
      "[ Setup Type ]\n"
      "  TYPE =  Shared  \n"
      "button=OK\n"
      "[message]\n"
      "text = \"Please specify a full path name for this directory: \"\n"
      "answer = OK\n"
      "[home directory]\n"
      "directory = c:\\qrz = home\n"
      "directory2 = \"say \\\"hi\\\" \\\\ there\"\n"
      "empty =\n");
  ASSERT_EQ(parse.error, "");
  const auto& sections = parse.file.sections;
  ASSERT_EQ(sections.size(), 3u);
  // The header was written \"[ Setup Type ]\": the spaces inside the brackets go and the name
  // becomes lower case.
  EXPECT_EQ(sections[0].name, "setup type");
  EXPECT_EQ(sections[0].line, 4);
  ASSERT_NE(sections[0].find("type"), nullptr);
  EXPECT_EQ(sections[0].find("type")->value, "Shared");
  EXPECT_EQ(sections[0].find("type")->line, 5);
  // Quotes keep the space at the end, while the unquoted Shared above lost the spaces around it.
  EXPECT_EQ(sections[1].find("text")->value, "Please specify a full path name for this directory: ");
  EXPECT_EQ(sections[2].find("directory")->value, "c:\\qrz = home") << "the first = splits the line";
  EXPECT_EQ(sections[2].find("directory2")->value, "say \"hi\" \\ there");
  // A key with nothing after its = is present with an empty value; a key that is absent gives a
  // null pointer.
  EXPECT_EQ(sections[2].find("empty")->value, "");
  EXPECT_EQ(sections[2].find("missing"), nullptr);
}

TEST(AnswerFile, NamesTheLineOfAnythingItCannotRead) {
  const struct {
    const char* text;
    int line;
    const char* error;
  } cases[] = {
      {"type = Shared\n", 1, "an answer must follow a section header"},
      {"[fonts]\nfonts f1\n", 2, "expected a section header or \"key = value\""},
      {"[fonts\n", 1, "a section header must end with \"]\""},
      {"[message]\n\ntext = \"open\n", 3, "a quoted value must end with its closing quote"},
      {"[message]\ntext = \"closed\" trailing\n", 2, "a quoted value must end with its closing quote"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const AnswerParse parse = parseAnswerFile(c.text);
    EXPECT_EQ(parse.error, c.error);
    EXPECT_EQ(parse.errorLine, c.line);
  }
}

// What --record writes reads back as the same value.
TEST(AnswerFile, QuotesARecordedValueOnlyWhereItMust) {
  // Backslashes are doubled only inside quotes: c:\qrz is written bare and unchanged, but the same
  // kind of path with a leading space needs quotes, and its backslashes are then escaped.
  const struct {
    const char* value;
    const char* written;
  } cases[] = {
      {"c:\\qrz", "c:\\qrz"},
      {"", ""},
      {"trailing ", "\"trailing \""},
      {" leading", "\" leading\""},
      {"\"quoted\"", "\"\\\"quoted\\\"\""},
      {"; not a comment", "\"; not a comment\""},
      {"# nor this", "\"# nor this\""},
      {" c:\\qrz\\", "\" c:\\\\qrz\\\\\""},
      {"'%s' is too long !", "\"'%s' is too long !\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(answerValueText(c.value), c.written);
    // Puts the written form behind a key, as in a real file, and expects the parser to return the
    // original value.
    const AnswerParse parse = parseAnswerFile(std::string("[message]\ntext = ") + answerValueText(c.value) + "\n");
    ASSERT_EQ(parse.error, "");
    EXPECT_EQ(parse.file.sections[0].find("text")->value, c.value);
  }
}

TEST(AnswerFile, WritesABoxTextWithItsLineEndsAndBackslashesEscaped) {
  const std::string text = "Error in reading: c:\\qrz\\install.ini\r\nSection: version\r\nKey: QRZVERSION";
  // Each carriage return and line feed pair becomes the two characters \n, and each backslash is
  // doubled so that a path cannot be mistaken for an escape.
  const std::string encoded = encodeBoxText(text);
  EXPECT_EQ(encoded, "Error in reading: c:\\\\qrz\\\\install.ini\\nSection: version\\nKey: QRZVERSION");
  EXPECT_EQ(decodeBoxText(encoded), text);
  // In the unencoded path, \q is no escape and stays, but the \n of \new turns into a line end and
  // leaves \"ew\".
  EXPECT_EQ(decodeBoxText("c:\\qrz\\new"), "c:\\qrz\r\new") << "\\n is a line end wherever it stands";
  EXPECT_EQ(decodeBoxText("c:\\qrz"), "c:\\qrz") << "another backslash stays as it is";
}

TEST(AnswerFile, KnowsTheSectionOfEachDialogAndTheButtonNames) {
  EXPECT_EQ(templateOfSection("setup type"), 600);
  EXPECT_EQ(templateOfSection("home directory"), 100);
  EXPECT_EQ(templateOfSection("user directory"), 200);
  EXPECT_EQ(templateOfSection("fonts"), 500);
  EXPECT_EQ(templateOfSection("confirmation"), 400);
  // A message box has a section in the file but no dialog template, so the lookup yields nothing.
  EXPECT_FALSE(templateOfSection("message"));
  EXPECT_STREQ(sectionOfTemplate(400), "confirmation");
  // Button names match in any case, as \"ignore\" and \"YES\" show, and an unknown name gives no
  // id.
  EXPECT_EQ(buttonIdOfName("ignore"), 5);
  EXPECT_EQ(buttonIdOfName("YES"), 6);
  EXPECT_FALSE(buttonIdOfName("Maybe"));
  EXPECT_STREQ(buttonNameOfId(4), "Retry");
}

}  // namespace
}  // namespace qrz

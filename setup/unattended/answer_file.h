// Answer files: the answers of a whole setup run as plain text, one section
// per step, so a run can be replayed without anyone at the keyboard and
// recorded while a person clicks through it.
//
//   ; comment (also "#"), blank lines are comments too
//   [setup type]          one step: dialog 600 (a header may repeat)
//   type = Shared
//   button = OK
//   [message]             one message box
//   answer = Yes
//   text = "Are you sure ...?"
//
// Keys match without regard to case; a value is what follows the first
// "=" with the blanks around it removed, or, in double quotes, everything
// between them (inside, \" is a quote and \\ a backslash). In a box's text
// each CR LF is written \n and a backslash \\.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qrz {

struct AnswerEntry {
  std::string key;  // lower case
  std::string value;
  int line = 0;
};

struct AnswerSection {
  std::string name;  // lower case, blanks around it removed
  int line = 0;
  std::vector<AnswerEntry> entries;

  // The entry of `key` (lower case), if the section has it.
  const AnswerEntry* find(std::string_view key) const;
};

struct AnswerFile {
  std::vector<AnswerSection> sections;
};

struct AnswerParse {
  AnswerFile file;
  std::string error;  // empty when the text was read without fault
  int errorLine = 0;
};

AnswerParse parseAnswerFile(std::string_view text);

// The value as an answer file line holds it: in quotes (with \" and \\)
// when it begins or ends with a blank or begins with a quote, ";" or "#".
std::string answerValueText(std::string_view value);

// A box's text in an answer file: CR LF as \n, a backslash as \\; and back
// (another backslash sequence stays as it is).
std::string encodeBoxText(std::string_view text);
std::string decodeBoxText(std::string_view text);

// The section that answers a dialog template, and back.
std::optional<int> templateOfSection(std::string_view name);
const char* sectionOfTemplate(int templateId);

// A message box button's name (OK, Yes, No, Cancel, Abort, Retry, Ignore)
// and its id, both ways; names match without regard to case.
std::optional<int> buttonIdOfName(std::string_view name);
const char* buttonNameOfId(int id);

}  // namespace qrz

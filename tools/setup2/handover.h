// What setup hands over to the second stage: the command line, install.ini
// in the home directory and, for a user part, user.ini in the user
// directory.
//
// install.ini is a copy of the kit's install.ins with setup's keys added,
// so its [server], [USER] and [FONTS] sections name the components and
// font sets by letter (the last character of each value). [INSTALL] holds
// DOVECTOR and FONTSDOVECTOR, [DIRECTORIES] g3 the font directory; MISCINFO
// and SRCDIR are in user.ini when there is a user part, else in install.ini.
#pragma once

#include <string>
#include <vector>

#include "command_line.h"

namespace qrz::setup2 {

// One key of [server], [USER] or [FONTS]: its name and its letter.
struct KitPart {
  std::string name;
  char letter = 0;
};

// MISCINFO, character by character.
struct MiscInfo {
  int diskCount = 0;       // 1 to 9
  char sourceKind = 'H';   // F removable, H fixed, R network
  char installKind = 'C';  // C Complete, U Update
  char setupType = 'P';    // P Personal, U User, S Shared, C Copy
  bool sharedForAllUsers = false;
};

struct Handover {
  std::string homeDir;
  std::string userDir;   // empty without a user part
  std::string homeIni;   // drive paths of the two files
  std::string userIni;
  std::string product;   // NAME and the setup version of install.ini, for messages
  MiscInfo misc;
  std::string sourceDir;
  std::string homeLetters;      // DOVECTOR of install.ini
  std::string userLetters;      // DOVECTOR of user.ini
  std::string fontLetters;      // FONTSDOVECTOR of install.ini
  std::string userFontLetters;  // USERFONTS of user.ini
  std::string fontDir;          // g3 of install.ini
  std::vector<KitPart> serverParts;
  std::vector<KitPart> userParts;
  std::vector<KitPart> fontSets;  // misc included
};

struct HandoverRead {
  Handover handover;
  std::string error;  // empty when everything needed was there and sound
};

// Reads and checks what setup wrote for the given command line.
HandoverRead readHandover(const CommandLine& line);

// Reads MISCINFO; false when it is not the six characters setup writes.
bool parseMiscInfo(const std::string& text, MiscInfo& misc);

// "Personal", "User", "Shared" or "Copy".
const char* setupTypeName(char setupType);

}  // namespace qrz::setup2

// What the second stage installs and where, from the handover: each letter
// to install with the directory its files go to.
//
//   home part (Personal, Shared): the letters of install.ini's DOVECTOR that
//     name a [server] component, into the home directory, and the font sets
//     of FONTSDOVECTOR (misc first) into g3 plus the set's name;
//   user part (Personal, User): the letters of user.ini's DOVECTOR that name
//     a [USER] component, into the user directory.
//
// A User setup installs no font set: USERFONTS names sets the home
// installation already holds.
#pragma once

#include <string>
#include <vector>

#include "handover.h"

namespace qrz::setup2 {

enum class PartKind { kHomeComponent, kUserComponent, kFontSet };

struct PlannedPart {
  PartKind kind = PartKind::kHomeComponent;
  KitPart part;
  std::string destination;  // drive path of the directory
};

struct InstallationPlan {
  std::vector<PlannedPart> parts;
  std::string error;  // a letter that names nothing, or named twice
};

InstallationPlan planInstallation(const Handover& handover);

// "component program (A)" or "font set roman (R)".
std::string describePart(const PlannedPart& planned);

}  // namespace qrz::setup2

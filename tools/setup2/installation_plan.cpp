/*
 * Turns the letters of the handover into a list of parts with their target directories.
 * planInstallation lets the setup type choose the steps: home components, then user components,
 * then font sets, each appending to the same plan. A step runs only while no error is set, so the
 * first error is the one reported. The finished list is then searched for letters that clash.
 */
#include "installation_plan.h"

#include <algorithm>

#include "drive_path.h"

namespace qrz::setup2 {
namespace {

// The pointer leads into the given vector and holds only while that vector is unchanged; when a
// letter occurs twice, the first entry wins.
const KitPart* findLetter(const std::vector<KitPart>& parts, char letter) {
  const auto found = std::find_if(parts.begin(), parts.end(), [&](const KitPart& p) { return p.letter == letter; });
  return found == parts.end() ? nullptr : &*found;
}

std::string letterText(char letter) { return std::string(1, letter); }

// Adds the components of `own` that `letters` names. A letter of the other
// part's section is left to that part (Personal's install.ini DOVECTOR also
// holds the user letters); a letter of neither is an error.
std::string addComponents(InstallationPlan& plan, const std::string& letters, const std::vector<KitPart>& own,
                          const std::vector<KitPart>& other, PartKind kind, const std::string& destination,
                          const std::string& file) {
  for (char letter : letters) {
    if (const KitPart* part = findLetter(own, letter)) {
      plan.parts.push_back({kind, *part, destination});
    } else if (findLetter(other, letter) == nullptr) {
      return "DOVECTOR of " + file + " names " + letterText(letter) + ", which is no component of install.ini";
    }
  }
  return {};
}

// Unlike a component letter, a font letter has no second section to belong to, so one that is not
// found is an error at once.
std::string addFontSets(InstallationPlan& plan, const Handover& h) {
  for (char letter : h.fontLetters) {
    const KitPart* set = findLetter(h.fontSets, letter);
    if (set == nullptr) {
      return "FONTSDOVECTOR of " + h.homeIni + " names " + letterText(letter) + ", which is no font set of [FONTS]";
    }
    // Each set gets a folder of its own: g3 "c:\qrz\g3" and the set "roman" give
    // "c:\qrz\g3\roman".
    plan.parts.push_back({PartKind::kFontSet, *set, joinDrivePath(h.fontDir, set->name)});
  }
  return {};
}

// One letter installed twice into one place would only extract it again;
// two places for one letter are what Personal's shared letters need.
std::string checkRepeats(const InstallationPlan& plan) {
  for (std::size_t i = 0; i < plan.parts.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      const PlannedPart& a = plan.parts[i];
      const PlannedPart& b = plan.parts[j];
      // The unpacker picks files by letter alone, so a font set and a component with one letter
      // would each receive the other's files. A home and a user component may share a letter, and
      // so may two entries of the same kind.
      if (a.part.letter == b.part.letter && a.kind != b.kind && (a.kind == PartKind::kFontSet || b.kind == PartKind::kFontSet)) {
        return "the letter " + letterText(a.part.letter) + " names both " + describePart(b) + " and " +
               describePart(a) + "; the kit's disks cannot tell their files apart";
      }
    }
  }
  return {};
}

}  // namespace

std::string describePart(const PlannedPart& planned) {
  const char* what = planned.kind == PartKind::kFontSet ? "font set " : "component ";
  return what + planned.part.name + " (" + letterText(planned.part.letter) + ")";
}

InstallationPlan planInstallation(const Handover& h) {
  InstallationPlan plan;
  const char type = h.misc.setupType;
  // An empty plan without an error is the right answer here, since a Copy setup installs no parts.
  if (type == 'C') return plan;
  if (type == 'P' || type == 'S') {
    plan.error = addComponents(plan, h.homeLetters, h.serverParts, h.userParts, PartKind::kHomeComponent, h.homeDir,
                               h.homeIni);
  }
  if (plan.error.empty() && (type == 'P' || type == 'U')) {
    plan.error = addComponents(plan, h.userLetters, h.userParts, h.serverParts, PartKind::kUserComponent, h.userDir,
                               h.userIni);
  }
  if (plan.error.empty() && (type == 'P' || type == 'S')) plan.error = addFontSets(plan, h);
  if (plan.error.empty()) plan.error = checkRepeats(plan);
  // A caller thus gets either a whole plan or an error, not a list that stops halfway.
  if (!plan.error.empty()) plan.parts.clear();
  return plan;
}

}  // namespace qrz::setup2

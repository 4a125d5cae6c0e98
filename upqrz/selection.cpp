/*
 * Filters the directory by attribute and name, adding the matches to the session's totals. The
 * totals are not reset here, so a second pass would count entries twice.
 */
#include "selection.h"

#include <cstdio>

#include "listing.h"
#include "platform/text_screen.h"
#include "wildcard.h"

namespace qrz {

bool matchEntry(const UnpackSession& session, const ArchiveEntry& entry) {
  // The whole attribute must be equal; a filter of 0x20 does not select 0x21.
  if (session.attributeFilter != -1 && session.attributeFilter != entry.attribute) return false;
  return matchWildcard(session.fileSpec.c_str(), entry.name);
}

void runSelectionPass(UnpackSession& session) {
  for (const ArchiveEntry& entry : session.directory) {
    if (!matchEntry(session, entry)) continue;
    ++session.selectedCount;
    session.selectedTotal += entry.size;
    if (session.listDirectory) {
      screen::consolePrint(formatListingLine(entry, session.listBases));
    } else if (session.listAttributes) {
      session.attributePresent[entry.attribute] = true;
    }
  }
}

}  // namespace qrz

// The text of the listing modes: one line per entry, and the attribute list.
#pragma once

#include <string>

#include "archive_format.h"

namespace qrz {

// A stored name as it may be shown on a terminal: every byte that is not
// printable ASCII becomes "?", so an archive cannot send control sequences.
std::string printableName(const char* name);

// One "-dir" line (with " base=XXXXXXXX" for "-directory"), ending in "\n".
std::string formatListingLine(const ArchiveEntry& entry, bool withBase);

// "Attribute list:" and the present attributes, sixteen to a line.
std::string formatAttributeList(const bool present[256]);

}  // namespace qrz

// Which directory entries a run works on: attribute filter and name pattern.
#pragma once

#include "archive_format.h"
#include "unpack_session.h"

namespace qrz {

bool matchEntry(const UnpackSession& session, const ArchiveEntry& entry);

// Visits the directory in stored order, counts and totals the selected
// entries, and prints each one's listing line or notes its attribute,
// as the options ask.
void runSelectionPass(UnpackSession& session);

}  // namespace qrz

// The program's own resources: the dialog templates and string table of
// resources/setup.rc, whose text is compiled into the program and read
// once, the first time it is asked for.
#pragma once

#include <string>

#include "dialog_template.h"

namespace qrz {

const ResourceScript& programResources();

// Empty when the resources were read; otherwise what went wrong.
const std::string& programResourcesError();

// The texts compiled in (defined in a file the build generates).
extern const char* const kSetupRcText;
extern const char* const kSetupDlgHeaderText;

}  // namespace qrz

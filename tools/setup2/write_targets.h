// The folders the second stage writes into, checked against the rule of
// setup's own writes before anything is written: a symbolic link in the
// home directory or the font directory that leads out of its drive would
// otherwise have the kit's files land anywhere on the host, and a Shared
// setup may run as root.
#pragma once

#include <string>
#include <vector>

#include "handover.h"
#include "installation_plan.h"

namespace qrz::setup2 {

// Each planned part's directory, HOME\userins for a Shared setup, the copy
// directory for a Copy setup.
std::vector<std::string> writeTargets(const Handover& handover, const InstallationPlan& plan);

// Why the first of `folders` that may not be written to is refused
// ("c:\qrz\fonts\roman leads outside drive C:"); empty when every one may.
// Folders that do not exist yet are judged by the path they would take.
std::string checkWriteTargets(const std::vector<std::string>& folders);

}  // namespace qrz::setup2

// Installs the planned parts: for each, the kit's upqrz expands the members
// whose attribute tag is the part's letter (its character code) from every
// disk that holds them into the part's directory. The unpacker writes to
// the person's terminal, so its progress rows are seen. The first failure
// stops the installation, and so does an interrupting signal: the unpacker
// running gets it, and no further one is started. The unpacker is given
// each directory by the rule of setup's writes (writableHostPathFor).
#pragma once

#include <string>
#include <vector>

#include "disk_survey.h"
#include "installation_plan.h"

namespace qrz::setup2 {

struct InstallResult {
  std::size_t installed = 0;  // parts installed, from the start of the plan
  std::string error;          // why the part after them was not installed
};

InstallResult installParts(const InstallationPlan& plan, const DiskSurvey& survey, const std::string& unpacker);

// The error of a part whose letter no disk holds; empty when each is held.
std::string checkPartsOnDisks(const InstallationPlan& plan, const DiskSurvey& survey);

}  // namespace qrz::setup2

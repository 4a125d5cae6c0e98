// The kit's install.ins put to setup's own script reader, as setup reads it
// at start, once as a person who is no administrator and once as one
// (whose default home directory moves under win32app, with rules of its
// own): a kit whose script setup refuses is never written.
#pragma once

#include <string>

namespace qrz::kit {

// Empty when setup reads the script without refusal; else setup's reason
// ("[setup] NDISKS must be a number of disks from 1 to 9"), with "for an
// administrator" when only an administrator's run refuses it.
std::string setupRefusal(const std::string& script);

}  // namespace qrz::kit

// The handover read under the installation lock of the home directory, so
// that no other installation writes into the home directory while this one
// runs (or, for a User setup, while it reads install.ini).
//
// A Personal, Shared or Copy setup writes into HOME and holds the lock
// exclusively; a User setup only reads HOME's install.ini and shares it
// with other readers. Which one it is, MISCINFO says: the handover is read
// once to learn it, the lock taken, and the handover read again, since a
// writer may have finished between the two. The lock setup handed over when
// it started this program is taken over. Where no lock file can be made
// (a home directory that cannot be written), the run goes on without one.
#pragma once

#include "command_line.h"
#include "handover.h"
#include "platform/installation_lock.h"

namespace qrz::setup2 {

struct LockedHandover {
  HandoverRead read;  // the reading made under the lock
  bool busy = false;  // another installation holds the lock: nothing was read
};

LockedHandover readLockedHandover(const CommandLine& line, platform::InstallationLock& lock);

}  // namespace qrz::setup2

#include "locked_handover.h"

namespace qrz::setup2 {
namespace {

using platform::LockMode;

// A reading that could not tell the setup type counts as a writer's.
LockMode lockModeFor(const HandoverRead& read) {
  return read.handover.misc.setupType == 'U' ? LockMode::kShared : LockMode::kExclusive;
}

}  // namespace

LockedHandover readLockedHandover(const CommandLine& line, platform::InstallationLock& lock) {
  LockedHandover locked;
  LockMode mode = lockModeFor(readHandover(line));
  // At most twice: a reader's lock taken again as a writer's, when the
  // second reading turned out to be a writer's. The exclusive lock serves
  // every reading.
  for (;;) {
    if (lock.acquire(line.homeDir, mode) == platform::LockOutcome::kBusy) {
      locked.busy = true;
      return locked;
    }
    locked.read = readHandover(line);
    if (mode == LockMode::kExclusive || lockModeFor(locked.read) == LockMode::kShared) return locked;
    mode = LockMode::kExclusive;
  }
}

}  // namespace qrz::setup2

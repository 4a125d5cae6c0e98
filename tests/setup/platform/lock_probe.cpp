// Takes the installation lock of a home directory as a second stage does,
// writes the outcome ("held", "busy", "unavailable") into OUT, then holds
// the lock until the file DONE appears (at most 20 seconds).
//
//   lock_probe HOME exclusive|shared OUT DONE
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/installation_lock.h"

int main(int argc, char** argv) {
  if (argc != 5) return 2;
  using qrz::platform::LockMode;
  using qrz::platform::LockOutcome;
  qrz::platform::InstallationLock lock;
  const LockMode mode = std::strcmp(argv[2], "shared") == 0 ? LockMode::kShared : LockMode::kExclusive;
  const LockOutcome outcome = lock.acquire(argv[1], mode);
  {
    std::ofstream out(argv[3]);
    out << (outcome == LockOutcome::kHeld ? "held" : outcome == LockOutcome::kBusy ? "busy" : "unavailable");
  }
  for (int i = 0; i < 2000 && !std::filesystem::exists(argv[4]); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return 0;
}

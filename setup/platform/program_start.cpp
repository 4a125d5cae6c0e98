#include "platform/program_start.h"

#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <optional>

#include "platform/drive_paths.h"
#include "platform/guarded.h"
#include "platform/handed_lock.h"

extern char** environ;

namespace qrz::platform {
namespace {

std::vector<char*> pointersTo(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// The child starts with no signals blocked, whatever this process blocks.
bool unblockAllSignals(posix_spawnattr_t& attributes) {
  sigset_t none;
  sigemptyset(&none);
  return posix_spawnattr_setsigmask(&attributes, &none) == 0 &&
         posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK) == 0;
}

}  // namespace

bool startProgram(const std::string& programPath, const std::vector<std::string>& arguments,
                  InstallationLock* handOver) noexcept {
  return guarded(false, [&]() -> bool {
    const std::optional<std::string> host = hostPathOf(programPath);
    if (!host) return false;
    // The program sees its name as the system gives it, like its arguments.
    std::vector<std::string> texts{programPath};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv = pointersTo(texts);
    const bool handing = handOver != nullptr && handOver->held();
    std::vector<std::string> variables;
    if (handing) variables = environmentHandingOver(handOver->descriptor_);
    std::vector<char*> envp = pointersTo(variables);

    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) != 0) return false;
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) {
      posix_spawnattr_destroy(&attributes);
      return false;
    }
    // A descriptor duplicated onto itself loses its close-on-exec mark in
    // the child only: this process keeps the lock closed to anything else
    // it might start.
    bool ready = unblockAllSignals(attributes);
    if (handing) {
      ready = ready && posix_spawn_file_actions_adddup2(&actions, handOver->descriptor_, handOver->descriptor_) == 0;
    }
    pid_t child = 0;
    // glibc reports a failed exec (missing, not executable) as the result.
    const int error = ready ? posix_spawn(&child, host->c_str(), &actions, &attributes, argv.data(),
                                          handing ? envp.data() : environ)
                            : -1;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error == 0 && handing) handOver->handedOver_ = true;
    return error == 0;
  });
}

}  // namespace qrz::platform

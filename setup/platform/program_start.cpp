#include "platform/program_start.h"

#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <optional>

#include "platform/drive_paths.h"
#include "platform/guarded.h"

extern char** environ;

namespace qrz::platform {

bool startProgram(const std::string& programPath, const std::vector<std::string>& arguments) noexcept {
  return guarded(false, [&]() -> bool {
    const std::optional<std::string> host = hostPathOf(programPath);
    if (!host) return false;
    // The program sees its name as the system gives it, like its arguments.
    std::vector<std::string> texts{programPath};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);

    // The child starts with no signals blocked, whatever this process blocks.
    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) != 0) return false;
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    pid_t child = 0;
    // glibc reports a failed exec (missing, not executable) as the result.
    const int error = posix_spawn(&child, host->c_str(), nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    return error == 0;
  });
}

}  // namespace qrz::platform

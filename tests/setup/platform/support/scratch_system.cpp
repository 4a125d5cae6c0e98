// The scratch space's POSIX side: temporary folders by mkdtemp, settings by
// setenv, and children made by fork.
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>

#include "support/scratch.h"
#include "support/scratch_system.h"

namespace qrz::platform::testing {

std::string makeTemporaryFolder(const std::string& base) {
  std::string pattern = base + "/qrz-platform-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp " + pattern);
  return pattern;
}

ScratchDrive::ScratchDrive() : prefix_("C:\\") { drives_.emplace("QRZ_DRIVES", "C=" + folder_.path()); }

void setEnvironment(const char* name, const std::optional<std::string>& value) {
  if (value) {
    ::setenv(name, value->c_str(), 1);
  } else {
    ::unsetenv(name);
  }
}

namespace {

// The exit code of a forked child that runs `body` after `prepare`.
int runInChild(const std::function<bool()>& prepare, const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) ::_exit(prepare() ? body() : 126);
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace

int runWithFileSizeLimit(unsigned long bytes, const std::function<int()>& body) {
  return runInChild(
      [bytes] {
        const struct rlimit limit {bytes, bytes};
        return std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR && ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
      },
      body);
}

int runWithTimeLimit(unsigned seconds, const std::function<int()>& body) {
  return runInChild(
      [seconds] {
        ::alarm(seconds);  // its default action ends the child
        return true;
      },
      body);
}

int runAsNobody(const std::function<int()>& body) {
  const passwd* nobody = ::getpwnam("nobody");
  if (nobody == nullptr) return -1;
  const uid_t uid = nobody->pw_uid;
  const gid_t gid = nobody->pw_gid;
  return runInChild(
      [uid, gid] {
        // Groups first: once the user id is given up, so is the right to.
        return ::geteuid() != 0 || (::setgroups(0, nullptr) == 0 && ::setresgid(gid, gid, gid) == 0 &&
                                    ::setresuid(uid, uid, uid) == 0);
      },
      body);
}

}  // namespace qrz::platform::testing

#include "support/scratch.h"

#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace qrz::platform::testing {

TempFolder::TempFolder(const std::string& base) {
  std::string pattern = base + "/qrz-platform-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp " + pattern);
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // Read-only folders left by a test must not stop the clean-up.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  }
  std::filesystem::remove_all(path_, ignored);
}

ScopedSetting::ScopedSetting(const char* name, const std::optional<std::string>& value) : name_(name) {
  if (const char* old = std::getenv(name)) saved_ = old;
  if (value) {
    ::setenv(name, value->c_str(), 1);
  } else {
    ::unsetenv(name);
  }
}

ScopedSetting::~ScopedSetting() {
  if (saved_) {
    ::setenv(name_.c_str(), saved_->c_str(), 1);
  } else {
    ::unsetenv(name_.c_str());
  }
}

void writeFile(const std::string& hostPath, const std::string& bytes) {
  std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + hostPath);
}

std::optional<std::string> readFile(const std::string& hostPath) {
  std::ifstream in(hostPath, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void makeFolders(const std::string& hostPath) { std::filesystem::create_directories(hostPath); }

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

std::vector<std::string> folderEntries(const std::string& hostPath) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(hostPath)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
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

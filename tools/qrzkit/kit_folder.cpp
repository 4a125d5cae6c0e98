/*
 * Writes a kit into a temporary folder beside its final place and moves it there in one rename.
 * kitFolderFault judges the target: it may be absent or hold nothing but a kit's files.
 * writeKitFolder writes the files, adds KIT.SUM with digests read back from them, judges the
 * target again and calls putInPlace. Until that last step a failure or an interrupt leaves the
 * target untouched, and the TemporaryFolder takes the half-made kit away.
 */
#include "kit_folder.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <signal.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <regex>

#include "host_files.h"
#include "interrupt_exit.h"
#include "kit_sums.h"
#include "platform/file_digest.h"

namespace qrz::kit {
namespace {

namespace fs = std::filesystem;

std::string hostError(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

// The names a kit consists of, as qrzkit writes it.
bool isKitFileName(const std::string& name) {
  // The whole name must match: disk10.qrz does, disk0.qrz and disk1.qrz.bak do not.
  static const std::regex kKitName(R"(disk[1-9][0-9]*\.qrz|setup\.exe|setup2\.exe|upqrz\.exe|install\.ins|setup\.hlp|KIT\.SUM)");
  return std::regex_match(name, kKitName);
}

// An empty folder passes; one other name, a subfolder or a symbolic link is enough to fail.
// is_regular_file follows links, hence the separate test for them.
bool isEarlierKit(const std::string& kitDir) {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(kitDir, error)) {
    if (!entry.is_regular_file(error) || entry.is_symlink(error) || !isKitFileName(entry.path().filename().string())) {
      return false;
    }
  }
  return !error;
}

std::string parentOf(const std::string& path) {
  const fs::path parent = fs::path(path).parent_path();
  return parent.empty() ? "." : parent.string();
}

bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    // write may take fewer bytes than offered, so the rest is offered again.
    const ssize_t done = ::write(fd, data, size);
    if (done < 0 && errno == EINTR) continue;
    if (done < 0) return false;
    data += done;
    size -= static_cast<std::size_t>(done);
  }
  return true;
}

std::string writeFile(const std::string& path, const std::uint8_t* data, std::size_t size, bool program) {
  // O_EXCL makes a second file of the same name an error instead of overwriting the first. The
  // umask still narrows the mode.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, program ? 0777 : 0666);
  if (fd < 0) return hostError("cannot write", path);
  const bool written = writeAll(fd, data, size) && ::fsync(fd) == 0;
  // close stands first so that the descriptor is released after a failed write too.
  if (::close(fd) != 0 || !written) return hostError("cannot write", path);
  return {};
}

std::string sumsOf(const std::string& folder, const std::vector<KitFile>& files, std::string& sums) {
  for (const KitFile& file : files) {
    if (file.kind == KitFileKind::kText) continue;
    // Taken from the file as it was written, not from file.bytes.
    const std::optional<platform::Sha256Hex> digest = platform::hostFileSha256(folder + "/" + file.name);
    if (!digest) return "cannot read back " + folder + "/" + file.name;
    sums += setup2::kitSumLine(*digest, file.name);
  }
  return {};
}

// An earlier kit is exchanged with the new one in one step, then removed.
std::string putInPlace(const std::string& temporary, const std::string& kitDir) {
  struct stat info {};
  if (::lstat(kitDir.c_str(), &info) != 0) {
    if (::rename(temporary.c_str(), kitDir.c_str()) != 0) return hostError("cannot rename the kit into", kitDir);
    return {};
  }
  // A plain rename cannot replace a folder that has files in it. The exchange needs both names on
  // one file system, which the temporary folder's place in the kit's parent serves.
  if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, kitDir.c_str(), RENAME_EXCHANGE) != 0) {
    return hostError("cannot replace the earlier kit", kitDir);
  }
  return {};
}

mode_t currentUmask() {
  // umask can only be read by setting it. mkdtemp makes its folder with mode 0700, so
  // writeKitFolder widens it by this mask: 022 gives 0777 & ~022 = 0755.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// Whether an interrupt came while they waited.
bool interruptWaits() {
  // sigpending reports only signals that are blocked, so this has an answer only under
  // writeKitFolder's deferral.
  sigset_t waiting;
  sigemptyset(&waiting);
  if (::sigpending(&waiting) != 0) return false;
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    if (sigismember(&waiting, signal) == 1) return true;
  }
  return false;
}

}  // namespace

std::string kitFolderFault(const std::string& kitDir) {
  std::error_code error;
  const std::string parent = parentOf(kitDir);
  if (!fs::is_directory(parent, error)) return "the folder " + parent + " for the kit does not exist";
  struct stat info {};
  // lstat does not follow a link, so a symbolic link to a folder is no folder here and is refused
  // below.
  if (::lstat(kitDir.c_str(), &info) != 0) return {};
  if (!S_ISDIR(info.st_mode) || !isEarlierKit(kitDir)) {
    return kitDir + " is there and is no kit: qrzkit replaces only a folder of a kit's files";
  }
  return {};
}

std::string writeKitFolder(const std::string& kitDir, const std::vector<KitFile>& files) {
  // Interrupts wait while the folder is written; one that came stops the
  // writing before the kit is put in place, and the temporary folder goes
  // before it ends the program.
  const interrupt::Deferral deferral;
  // Declared after the deferral and so destroyed before it: the folder is removed before
  // interrupts are let through.
  TemporaryFolder folder(parentOf(kitDir) + "/." + fs::path(kitDir).filename().string() + ".qrzkit-XXXXXX");
  if (folder.path().empty()) return hostError("cannot make a folder beside", kitDir);
  for (const KitFile& file : files) {
    if (interruptWaits()) return "interrupted";
    const std::string fault = writeFile(folder.path() + "/" + file.name, file.bytes.data(), file.bytes.size(),
                                        file.kind == KitFileKind::kProgram);
    if (!fault.empty()) return fault;
  }
  std::string sums;
  if (std::string fault = sumsOf(folder.path(), files, sums); !fault.empty()) return fault;
  const std::string sumsPath = folder.path() + "/" + setup2::kKitSumsFile;
  if (std::string fault = writeFile(sumsPath, reinterpret_cast<const std::uint8_t*>(sums.data()), sums.size(), false);
      !fault.empty()) {
    return fault;
  }
  if (std::string fault = kitFolderFault(kitDir); !fault.empty()) return fault;
  if (interruptWaits()) return "interrupted";
  ::chmod(folder.path().c_str(), 0777 & ~currentUmask());
  if (std::string fault = putInPlace(folder.path(), kitDir); !fault.empty()) return fault;
  // After an exchange the temporary name holds the earlier kit; without
  // one, nothing is there any more.
  std::error_code error;
  // Comes before keep, which clears the path. A failure is passed over, as the new kit is already
  // in place.
  fs::remove_all(folder.path(), error);
  folder.keep();
  return {};
}

}  // namespace qrz::kit

#include "directories.h"

#include <cerrno>

#include "log/install_log.h"
#include "platform/file_services.h"
#include "session/setup_session.h"
#include "shared_ops/dialog_ops.h"

namespace qrz {

namespace {

// The run-time library's error code of the last directory creation; it
// outlives the call, so a refusal high up is reported on the way back too.
int lastCreationError = 0;

constexpr std::size_t kDriveLength = 3;

bool directoryExists(const std::string& path) {
  const platform::FoundEntry entry = platform::findFirst(path);
  return entry.found && (entry.attributes & platform::kAttributeDirectory) != 0;
}

}  // namespace

std::string parentDirectory(const std::string& path) {
  if (path.size() < 2) return path;
  const std::size_t at = path.rfind('\\', path.size() - 2);
  return at == std::string::npos ? path : path.substr(0, at);
}

bool ensureDirectory(const std::string& path) {
  if (path.size() <= kDriveLength) return true;
  if (directoryExists(path)) return true;
  bool made = false;
  if (ensureDirectory(parentDirectory(path))) {
    lastCreationError = platform::makeDirectory(path);
    made = lastCreationError == 0;
    logEvent("directory", {{"path", logText(path)}, {"result", logResult(made)}});
  }
  if (!made && lastCreationError == EACCES) {
    SetupSession& s = session();
    s.scratchText.format("EACCES: %s", path.c_str());
    showMessage(nullptr, s.scratchText.c_str());
  }
  return made;
}

}  // namespace qrz

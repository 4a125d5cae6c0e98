#include "version_check.h"

#include "platform/file_services.h"
#include "session/setup_session.h"
#include "shared_ops/dialog_ops.h"

namespace qrz {

// Stand-in until the comparison of versions is built: accepts.
bool checkVersionCompatibility() { return true; }

bool fileExists(const char* path) { return path != nullptr && platform::fileExists(path); }

void reportReadError(const char* section, const char* key) {
  SetupSession& s = session();
  s.scratchText.format("Error in reading: %s\r\nSection: %s\r\nKey: %s", s.homeIniPath.c_str(), section, key);
  showMessage(nullptr, s.scratchText.c_str());
}

std::size_t readInstallIniValue(const char* section, const char* key, ScriptValue& destination) {
  const std::size_t length = readProfileValue(session().homeIniPath.c_str(), section, key, destination);
  if (length == 0) reportReadError(section, key);
  return length;
}

std::size_t readInstallIniKey(const char* key, ScriptValue& destination) {
  return readInstallIniValue("INSTALL", key, destination);
}

}  // namespace qrz

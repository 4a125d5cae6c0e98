#include "script_check.h"

#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include "dialog/dialog_host.h"
#include "host_files.h"
#include "log/standard_error.h"
#include "problem_lines.h"
#include "script_reader.h"
#include "session/setup_session.h"

namespace qrz::kit {
namespace {

// The drive setup's reader sees the script on, and the script's drive path.
constexpr char kDrive = 'K';
constexpr const char* kScriptDrivePath = "K:\\install.ins";

// A setting of the process for the length of the check; the earlier state
// comes back after it.
class ScopedSetting {
 public:
  ScopedSetting(const char* name, const std::string& value) : name_(name) {
    if (const char* old = ::getenv(name)) saved_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedSetting() {
    if (saved_) {
      ::setenv(name_.c_str(), saved_->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }
  ScopedSetting(const ScopedSetting&) = delete;
  ScopedSetting& operator=(const ScopedSetting&) = delete;

 private:
  std::string name_;
  std::optional<std::string> saved_;
};

// Boxes are recorded, never shown: the reader's refusal box says only
// "Bad .ins file", its line says why.
class RecordingHost : public DialogHost {
 public:
  void runModal(HWND) override {}
  int messageBox(HWND, const std::string& text, const std::string&, UINT) override {
    texts.push_back(text);
    return 1;  // IDOK
  }
  ScreenSize screenSize() override { return {80, 25}; }
  ScreenSize outerSize(HWND) override { return {80, 25}; }
  void showHelp(const HelpTopic&) override {}
  void closeHelp() override {}
  void setCursor(HCURSOR) override {}

  std::vector<std::string> texts;
};

std::vector<std::string>& problemLines() {
  static std::vector<std::string> lines;
  return lines;
}

void recordProblem(const std::string& line) { problemLines().push_back(line); }

// The reason of a "Bad .ins file K:\install.ins: REASON" line.
std::string reasonOf(const std::string& line) {
  const std::string prefix = std::string("Bad .ins file ") + kScriptDrivePath + ": ";
  return line.rfind(prefix, 0) == 0 ? line.substr(prefix.size()) : line;
}

// One run of the reader; empty when it took the script.
std::string readAs(bool administrator) {
  resetSession();
  SetupSession& s = session();
  s.scriptPathBuffer.assign(kScriptDrivePath);
  s.scriptPath = s.scriptPathBuffer.c_str();
  s.sourceDir.assign("K:\\");
  s.isAdministrator = administrator ? 1 : 0;
  RecordingHost host;
  setDialogHost(&host);
  problemLines().clear();
  setProblemSink(recordProblem);
  holdErrorLines(true);
  const int read = readInstallationScript(nullptr);
  discardHeldErrorLines();
  setProblemSink(nullptr);
  setDialogHost(nullptr);
  resetSession();
  if (read == 1) return {};
  if (problemLines().empty()) return "setup refuses it without a reason";
  return reasonOf(problemLines().front());
}

}  // namespace

std::string setupRefusal(const std::string& script) {
  // A folder of its own for the script, with a name the drive setting can
  // hold (no "," or ":").
  const TemporaryFolder folder("/tmp/qrzkit-XXXXXX");
  if (folder.path().empty()) return "no folder for the check can be made in /tmp";
  {
    std::ofstream out(folder.path() + "/install.ins", std::ios::binary);
    out << script;
    if (!out.flush()) return "the script cannot be written to " + folder.path();
  }
  // The kit on a fixed drive, the Windows directory and the registries as
  // on a fresh system: what the author's own settings say must not count.
  const ScopedSetting drives("QRZ_DRIVES", std::string(1, kDrive) + "=" + folder.path() + ":fixed");
  const ScopedSetting windows("QRZ_WINDIR", "C:\\WINDOWS");
  const ScopedSetting machine("QRZ_REGISTRY_MACHINE", folder.path() + "/machine.reg");
  const ScopedSetting user("XDG_CONFIG_HOME", folder.path() + "/config");
  std::string refusal = readAs(false);
  if (!refusal.empty()) return refusal;
  refusal = readAs(true);
  return refusal.empty() ? refusal : refusal + " (for an administrator)";
}

}  // namespace qrz::kit

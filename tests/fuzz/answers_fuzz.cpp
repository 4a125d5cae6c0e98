// Fuzz target: the answer-file reader. The input is an answer file: it is
// parsed, every value it holds is checked to read back as itself when
// written the way --record writes it, and then the whole file is replayed
// through setup on the demo kit's install.ins (kit on K:, an empty C: for
// every input), as `setup --answers` replays it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "host_scratch.h"
#include "setup_stand_ins.h"
#include "registry_lookup.h"
#include "run_flow.h"
#include "session/setup_session.h"
#include "text_compare.h"
#include "unattended/answer_file.h"
#include "unattended/unattended_run.h"

namespace {

namespace fs = std::filesystem;

std::string root(const char* below) { return qrz::fuzz::scratchFolder() + "/" + below; }

void writeText(const std::string& path, std::string_view text) {
  qrz::fuzz::writeHostFile(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

// A value as --record writes it reads back as the same value. A line ends
// at LF, and a CR before it is no part of the value, so values holding
// either cannot be written on one line and are left out.
void checkValueReadsBack(const std::string& value) {
  if (value.find_first_of("\r\n") != std::string::npos) return;
  const qrz::AnswerParse again = qrz::parseAnswerFile("[message]\ntext = " + qrz::answerValueText(value) + "\n");
  if (!again.error.empty() || again.file.sections.size() != 1) std::abort();
  const qrz::AnswerEntry* entry = again.file.sections[0].find("text");
  if (entry == nullptr || entry->value != value) std::abort();
}

void checkNames(const qrz::AnswerSection& section) {
  if (const std::optional<int> id = qrz::templateOfSection(section.name)) {
    if (section.name != qrz::sectionOfTemplate(*id)) std::abort();
  }
  for (const qrz::AnswerEntry& entry : section.entries) {
    checkValueReadsBack(entry.value);
    if (qrz::decodeBoxText(qrz::encodeBoxText(entry.value)) != entry.value) std::abort();
    if (const std::optional<int> button = qrz::buttonIdOfName(entry.value)) {
      const char* name = qrz::buttonNameOfId(*button);
      if (name == nullptr || !qrz::sameTextIgnoringCase(name, entry.value)) std::abort();
    }
  }
}

void copyKitScript() {
  std::error_code error;
  fs::copy_file(QRZ_KIT_SCRIPT, root("k/install.ins"), fs::copy_options::overwrite_existing, error);
  if (error) std::abort();
}

// A fresh C: for every input, so that what one replay made does not change
// the next.
void freshDriveC() {
  std::error_code error;
  fs::remove_all(root("c"), error);
  fs::remove_all(root("config"), error);
  fs::create_directories(root("c"), error);
  fs::create_directories(root("config/quorix"), error);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fs::create_directories(root("k"));
  copyKitScript();
  writeText(root("k/setup.hlp"), "[contents]\nContents of the help\n");
  writeText(root("k/setup.exe"), "stand-in for the front-end\n");
  // Not executable: the start of the second stage fails at once, and the
  // replay goes on to the box that says so.
  writeText(root("k/setup2.exe"), "stand-in for the second stage\n");
  const std::string& scratch = qrz::fuzz::scratchFolder();
  ::setenv("QRZ_DRIVES", ("C=" + scratch + "/c:fixed,K=" + scratch + "/k:fixed").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", root("config").c_str(), 1);
  ::setenv("QRZ_REGISTRY_MACHINE", root("machine.reg").c_str(), 1);
  ::setenv("QRZ_WINDIR", "C:\\WINDOWS", 1);
  qrz::fuzz::installSetupStandIns("K:\\SETUP.EXE");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const qrz::AnswerParse parse = qrz::parseAnswerFile(text);
  for (const qrz::AnswerSection& section : parse.file.sections) checkNames(section);

  freshDriveC();
  writeText(root("answers.ans"), text);
  // The shared-installation question comes only for an administrator; the
  // input's length chooses, so the same input always goes the same way.
  qrz::fuzz::administrator = size % 2 == 1;
  qrz::resetSession();
  const fs::path workingFolder = fs::current_path();
  const int code = qrz::runAnswered(root("answers.ans"));
  // The run leaves the home directory's drive current, as setup does.
  fs::current_path(workingFolder);
  if (code < qrz::kExitStarted || code > qrz::kExitFailed) std::abort();
  // The second stage cannot start on this kit.
  if (code == qrz::kExitStarted) std::abort();
  qrz::resetSession();
  return 0;
}

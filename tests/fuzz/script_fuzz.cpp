// Fuzz target: the installation-script reader of setup. The input is the
// kit's install.ins on drive D: (fixed), beside the program D:\SETUP.EXE;
// setup locates its source and reads the whole script as it does at start,
// then, when the script was taken, the component lists (twice, as later
// steps read them afresh) and the [DIRECTORIES] names. Every box ("Bad
// .ins file" and the others) is answered by the scripted host.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dialog/dialog_host.h"
#include "host/scripted_host.h"
#include "host_scratch.h"
#include "setup_stand_ins.h"
#include "registry_lookup.h"
#include "run_flow.h"
#include "script_reader.h"
#include "session/setup_session.h"

namespace {

// What the reader promised about a value: a whole one fits its field, a
// longer one leaves the field empty.
void readValue(std::size_t (*reader)(const char*, qrz::ScriptValue&), const char* key) {
  qrz::ScriptValue value;
  const std::size_t length = reader(key, value);
  if (length <= qrz::kScriptValueMax ? value.size() != length : value.size() != 0) std::abort();
}

std::size_t directoryName(const char* key, qrz::ScriptValue& value) { return qrz::readDirectoryName(key, value); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string& root = qrz::fuzz::scratchFolder();
  ::setenv("QRZ_DRIVES", ("D=" + root + ":fixed").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
  ::setenv("QRZ_REGISTRY_MACHINE", (root + "/machine.reg").c_str(), 1);
  qrz::fuzz::installSetupStandIns("D:\\SETUP.EXE");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qrz::fuzz::writeHostFile(qrz::fuzz::scratchFolder() + "/install.ins", data, size);
  // The administrator status changes which values the reader takes; let the
  // input's length choose it, so the same input always goes the same way.
  qrz::fuzz::administrator = size % 2 == 1;
  qrz::resetSession();
  qrz::ScriptedHost host;
  for (int i = 0; i < 8; ++i) host.answer(qrz::IDOK);
  qrz::setDialogHost(&host);
  if (qrz::locateSource(nullptr) == 1) {
    qrz::readComponents();
    qrz::readComponents();
    for (const char* key : {"g1", "g2", "g3", "G1", ""}) readValue(directoryName, key);
  }
  qrz::setDialogHost(nullptr);
  qrz::resetSession();
  return 0;
}

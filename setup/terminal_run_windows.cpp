// The Windows build has no host for a person yet: its dialogs are answered
// from a file.
#include "terminal_run.h"
#include "unattended/unattended_run.h"

namespace qrz {

int runOnTerminal(const CommandOptions& /*options*/, std::string& refusal) {
  refusal = "this setup shows no dialogs yet: answer them from a file with --answers";
  return kExitUsage;
}

}  // namespace qrz

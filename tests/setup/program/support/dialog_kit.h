// A kit test for one dialog at a time: the kit read as setup reads it at
// start, the dialog run on the scripted host, and what the host recorded.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "dialogs.h"
#include "run_flow.h"
#include "session/setup_session.h"
#include "setupdlg.h"
#include "shared_ops/dialog_ops.h"
#include "support/kit_test.h"

namespace qrz::testing {

class DialogKit : public KitTest {
 protected:
  // The kit at C:\KIT with `script`, located and read.
  void openKit(const ScriptText& script = standardScript()) {
    makeKit("C:\\KIT", script);
    ASSERT_EQ(locateSource(nullptr), 1) << "the kit's script was refused";
  }

  // Dialog 600 with these clicks and OK, as the wizard runs it first.
  void chooseSetup(const std::vector<int>& clicks = {}) {
    for (int id : clicks) host.click(id);
    host.click(IDOK);
    if (std::find(clicks.begin(), clicks.end(), IDC_COPY) != clicks.end()) host.answer(IDOK);
    ASSERT_EQ(runDialog(IDD_SETUPTYPE, SetupTypeDialog), 1);
  }
  INT_PTR runHome() { return runDialog(IDD_HOMEDIR, HomeDirectoryDialog); }
  INT_PTR runUser() { return runDialog(IDD_USERDIR, UserDirectoryDialog); }

  // The last state recorded of `control`.
  ControlState recorded(int control) const {
    for (auto it = host.states().rbegin(); it != host.states().rend(); ++it) {
      if (it->control == control) return *it;
    }
    ADD_FAILURE() << "control " << control << " was never recorded";
    return {};
  }

  // OK, and the refusal's box answered.
  void okRefused() { host.click(IDOK).answer(IDOK); }
  // Cancel, confirmed.
  void cancelConfirmed() { host.click(IDCANCEL).answer(IDYES); }
};

}  // namespace qrz::testing

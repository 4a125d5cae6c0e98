// A kit test for one dialog at a time: the kit read as setup reads it at
// start, the dialog run on the scripted host, and what the host recorded.
#pragma once

#include <string>
#include <vector>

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

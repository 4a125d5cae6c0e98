// A test fixture that runs dialogs on a fresh scripted host with a fresh
// session, and fails the test for every failure the host noted.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "dialog/win_types.h"
#include "host/scripted_host.h"

namespace qrz::testing {

// One message as a stub dialog procedure saw it.
struct SeenMessage {
  UINT message = 0;
  unsigned id = 0;    // WM_COMMAND: the control id
  unsigned code = 0;  // WM_COMMAND: the notification code
};

class ScriptedDialogTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs template `templateId` of the program's resources with the stub
  // procedure, which records what it sees and ends the dialog on OK (1) and
  // Cancel (2) with their ids.
  INT_PTR runStub(int templateId);

  // The WM_COMMAND messages the stub has seen, as (id, code).
  std::vector<std::pair<unsigned, unsigned>> commands() const;

  ScriptedHost host;
};

// What the stub procedure saw, cleared by each fixture; its initialisation
// runs `onInit` when set.
std::vector<SeenMessage>& seenMessages();
void setStubInit(void (*onInit)(HWND dialog));

INT_PTR stubDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace qrz::testing

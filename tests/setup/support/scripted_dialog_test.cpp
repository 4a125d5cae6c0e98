/*
 * Runs the program's dialogs with a stub procedure and gathers the WM_COMMAND messages it receives
 * in one list shared by the process. SetUp empties that list and the stub's initialiser, so a test
 * must set its own initialiser afterwards, in its body. TearDown detaches the host before it turns
 * the host's noted failures into test failures.
 */
#include "support/scripted_dialog_test.h"

#include "dialog/dialog_host.h"
#include "dialog/win_calls.h"
#include "session/setup_session.h"
#include "shared_ops/dialog_ops.h"

namespace qrz::testing {

namespace {

void (*stubInit)(HWND) = nullptr;

}  // namespace

std::vector<SeenMessage>& seenMessages() {
  static std::vector<SeenMessage> seen;
  return seen;
}

void setStubInit(void (*onInit)(HWND dialog)) { stubInit = onInit; }

INT_PTR stubDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  if (message == WM_INITDIALOG) {
    // An initialiser may place the focus itself, and 0 tells the dialog manager to leave it there;
    // 1 asks for the default focus.
    if (stubInit != nullptr) {
      stubInit(dialog);
      return 0;
    }
    return 1;
  }
  if (message != WM_COMMAND) return 0;
  seenMessages().push_back({message, LOWORD(wParam), HIWORD(wParam)});
  const unsigned id = LOWORD(wParam);
  if (id == IDOK || id == IDCANCEL) EndDialog(dialog, static_cast<INT_PTR>(id));
  return 1;
}

void ScriptedDialogTest::SetUp() {
  resetSession();
  seenMessages().clear();
  stubInit = nullptr;
  setDialogHost(&host);
}

void ScriptedDialogTest::TearDown() {
  setDialogHost(nullptr);
  for (const std::string& failure : host.failures()) ADD_FAILURE() << "scripted host: " << failure;
  setTextAllocator(nullptr);
  resetSession();
}

INT_PTR ScriptedDialogTest::runStub(int templateId) { return runDialog(templateId, stubDialogProc); }

std::vector<std::pair<unsigned, unsigned>> ScriptedDialogTest::commands() const {
  std::vector<std::pair<unsigned, unsigned>> out;
  for (const SeenMessage& seen : seenMessages()) out.emplace_back(seen.id, seen.code);
  return out;
}

}  // namespace qrz::testing

#include "program_entry.h"

#include <cctype>

#include "dialog/win_calls.h"
#include "dialog/window_class.h"
#include "platform/file_services.h"
#include "run_flow.h"
#include "session/setup_session.h"
#include "wizard.h"

namespace qrz {

namespace {

LRESULT mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

bool registerMainClass(HINSTANCE instance) {
  WNDCLASS windowClass;
  windowClass.lpfnWndProc = mainWindowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = GetStockObject(WHITE_BRUSH);
  windowClass.lpszClassName = kMainWindowClass;
  return RegisterClass(&windowClass) != 0;
}

// The second stage starts on the home directory's drive, as the drive
// change of the run-time library leaves it.
void makeHomeDriveCurrent() {
  const char letter = session().homeDir[0];
  platform::changeDrive(std::toupper(static_cast<unsigned char>(letter)) - 64);
}

// Destroying the main window posts the quit message; its value ends the
// program.
int endProgram(HWND mainWindow) {
  DestroyWindow(mainWindow);
  MSG message;
  while (GetMessage(&message) != 0) DispatchMessage(&message);
  UnregisterClass(kMainWindowClass);
  return static_cast<int>(message.wParam);
}

}  // namespace

int setupEntry(HINSTANCE instance, RunOutcome* outcome) {
  RunOutcome ignored;
  RunOutcome& result = outcome != nullptr ? *outcome : ignored;
  result = {};
  SetupSession& s = session();
  s.instance = instance;
  if (!registerMainClass(instance)) return 0;
  s.mainWindow = CreateWindow(kMainWindowClass, kMainWindowCaption, WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr,
                              instance);
  if (s.mainWindow == nullptr) {
    UnregisterClass(kMainWindowClass);
    return 0;
  }
  result.sourceLocated = locateSource(s.mainWindow) == 1;
  if (result.sourceLocated) result.wizardCompleted = runWizard(s.mainWindow) == 1;
  if (result.wizardCompleted) {
    makeHomeDriveCurrent();
    result.secondStageStarted = startSecondStage(s.mainWindow) == 1;
  }
  const int status = endProgram(s.mainWindow);
  s.mainWindow = nullptr;
  return status;
}

}  // namespace qrz

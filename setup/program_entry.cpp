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

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

bool registerMainClass(HINSTANCE instance) {
  WNDCLASS windowClass = {};
  windowClass.lpfnWndProc = mainWindowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  windowClass.lpszClassName = kMainWindowClass;
  return RegisterClass(&windowClass) != 0;
}

// The second stage starts on the home directory's drive, as the drive
// change of the run-time library leaves it.
void makeHomeDriveCurrent() {
  const char letter = session().homeDir[0];
  platform::changeDrive(std::toupper(static_cast<unsigned char>(letter)) - 64);
}

// The main window and its class for one run; they go however the run
// ends, so a later run in the same process starts afresh.
class MainWindow {
 public:
  explicit MainWindow(HINSTANCE instance) : instance_(instance) {
    if (!registerMainClass(instance)) return;
    registered_ = true;
    window_ = CreateWindow(kMainWindowClass, kMainWindowCaption, WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr,
                           nullptr, instance, nullptr);
  }
  ~MainWindow() {
    if (window_ != nullptr) DestroyWindow(window_);
    if (registered_) UnregisterClass(kMainWindowClass, instance_);
    session().mainWindow = nullptr;
  }
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  HWND handle() const { return window_; }
  // Destroying the window posts the quit message; its value ends the
  // program.
  int end() {
    DestroyWindow(window_);
    window_ = nullptr;
    MSG message = {};
    // GetMessage gives -1 for a failure, which must end the loop too.
    while (GetMessage(&message, nullptr, 0, 0) > 0) DispatchMessage(&message);
    return static_cast<int>(message.wParam);
  }

 private:
  HINSTANCE instance_;
  bool registered_ = false;
  HWND window_ = nullptr;
};

}  // namespace

int setupEntry(HINSTANCE instance, RunOutcome* outcome) {
  RunOutcome ignored;
  RunOutcome& result = outcome != nullptr ? *outcome : ignored;
  result = {};
  SetupSession& s = session();
  s.instance = instance;
  MainWindow main(instance);
  if (main.handle() == nullptr) return 0;
  s.mainWindow = main.handle();
  result.sourceLocated = locateSource(s.mainWindow) == 1;
  if (result.sourceLocated) {
    result.wizardCompleted = runWizard(s.mainWindow) == 1;
    result.stoppedOnFailure = wizardStoppedOnFailure();
  }
  if (result.wizardCompleted) {
    makeHomeDriveCurrent();
    result.secondStageStarted = startSecondStage(s.mainWindow) == 1;
  }
  releaseHomeDirectory();
  return main.end();
}

}  // namespace qrz

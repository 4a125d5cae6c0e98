// The Windows build's dialogs on USER32 (under Wine, in its X display):
// the program's templates made into real dialogs by runDialog, read by the
// dialog view, driven by the person actions, and message boxes read and
// answered through the box watch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog/dialog_host.h"
#include "dialog/win_calls.h"
#include "host/dialog_view.h"
#include "host/person_actions.h"
#include "session/setup_session.h"
#include "setupdlg.h"
#include "shared_ops/dialog_ops.h"

namespace qrz {
namespace {

// A host that does what each test gives it once the dialog is on show,
// and answers boxes with a fixed button.
class TestHost final : public DialogHost {
 public:
  void (*onStarted)(HWND dialog) = nullptr;
  int boxAnswer = IDOK;
  std::vector<BoxContent> shown;
  std::vector<int> answered;
  std::vector<int> ended;

  void runModal(HWND) override {}
  int messageBox(HWND, const std::string&, const std::string&, UINT) override { return 0; }
  ScreenSize screenSize() override { return {640, 480}; }
  ScreenSize outerSize(HWND) override { return {}; }
  void showHelp(const HelpTopic&) override {}
  void closeHelp() override {}
  void setCursor(HCURSOR) override {}
  void dialogStarted(HWND dialog) override { PostMessage(dialog, WM_APP, 0, 0); }
  void dialogStep(HWND dialog) override {
    if (onStarted != nullptr) onStarted(dialog);
    if (!dialogHasEnded(dialog)) EndDialog(dialog, 0);
  }
  void dialogEnded(int templateId, INT_PTR) override { ended.push_back(templateId); }
  void boxShown(HWND box, const BoxContent& content) override {
    shown.push_back(content);
    PostMessage(GetDlgItem(box, boxAnswer), BM_CLICK, 0, 0);
  }
  void boxAnswered(const BoxContent&, int answer) override { answered.push_back(answer); }
};

std::vector<unsigned> notifications;

INT_PTR CALLBACK listeningProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    for (const char* title : {"Roman", "Sans", "Mono"}) {
      SendDlgItemMessage(dialog, IDC_FONTLIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title));
    }
    return TRUE;
  }
  if (message == WM_COMMAND && LOWORD(wParam) == IDC_FONTLIST && HIWORD(wParam) == LBN_SELCHANGE) {
    notifications.push_back(HIWORD(wParam));
  }
  if (message == WM_COMMAND && LOWORD(wParam) == IDOK) EndDialog(dialog, 7);
  return FALSE;
}

class User32Dialogs : public ::testing::Test {
 protected:
  User32Dialogs() {
    resetSession();
    session().instance = GetModuleHandleA(nullptr);
    setDialogHost(&host);
    notifications.clear();
  }
  ~User32Dialogs() override { setDialogHost(nullptr); }
  TestHost host;
};

TEST_F(User32Dialogs, TheViewReadsATemplatesControlsAsTheModelNamesThem) {
  static std::vector<ControlView> controls;
  static int templateId = 0;
  static bool copyChecked = false;
  host.onStarted = [](HWND dialog) {
    templateId = dialogTemplateId(dialog);
    CheckRadioButton(dialog, IDC_COMPLETE, IDC_PERSONAL, IDC_PERSONAL);
    clickAsPerson(GetDlgItem(dialog, IDC_COPY));
    copyChecked = IsDlgButtonChecked(dialog, IDC_COPY) == BST_CHECKED;
    controls = dialogControls(dialog);
  };
  runDialog(IDD_SETUPTYPE, listeningProc);
  EXPECT_EQ(templateId, IDD_SETUPTYPE);
  EXPECT_TRUE(copyChecked) << "a click on a radio button chooses it";
  ASSERT_EQ(controls.size(), 12u);
  EXPECT_EQ(controls[0].id, -1) << "IDC_STATIC comes back as the template wrote it";
  EXPECT_STREQ(controls[0].className, "button");
  EXPECT_EQ(controls[0].text, "Type of &Setup");
  EXPECT_EQ(controls[1].id, IDC_PERSONAL);
  EXPECT_TRUE(controls[1].radioButton);
  EXPECT_FALSE(controls[1].checked);
  EXPECT_TRUE(controls[4].checked) << "Copy";
  EXPECT_STREQ(controls[11].className, "static");
  EXPECT_EQ(host.ended, (std::vector<int>{IDD_SETUPTYPE}));
}

TEST_F(User32Dialogs, TypingGoesThroughTheFieldsFilterAndClicksToggleListEntries) {
  static std::string typed;
  static std::vector<int> selected;
  host.onStarted = [](HWND dialog) {
    typeAsPerson(dialog, GetDlgItem(dialog, IDC_HOMEDIR), "C:\\QRZ");
    typed = windowText(GetDlgItem(dialog, IDC_HOMEDIR));
  };
  runDialog(IDD_HOMEDIR, listeningProc);
  EXPECT_EQ(typed, "c:\\qrz") << "ES_LOWERCASE";

  host.onStarted = [](HWND dialog) {
    HWND list = GetDlgItem(dialog, IDC_FONTLIST);
    chooseEntriesAsPerson(list, {0, 2});
    chooseEntriesAsPerson(list, {2});
    for (const ControlView& control : dialogControls(dialog)) {
      if (control.id == IDC_FONTLIST) selected = control.selected;
    }
  };
  runDialog(IDD_FONTS, listeningProc);
  EXPECT_EQ(selected, (std::vector<int>{2}));
  EXPECT_EQ(notifications, (std::vector<unsigned>(3, LBN_SELCHANGE))) << "one per click, as for a person";
}

TEST_F(User32Dialogs, MessageBoxesAreReadAndAnsweredThroughTheWatch) {
  const struct {
    UINT type;
    int answer;
  } cases[] = {
      {MB_YESNOCANCEL | MB_DEFBUTTON2 | MB_ICONQUESTION, IDNO},
      {MB_ABORTRETRYIGNORE | MB_ICONEXCLAMATION, IDIGNORE},
      {MB_OK | MB_ICONINFORMATION, IDOK},
  };
  for (const auto& c : cases) {
    host.boxAnswer = c.answer;
    EXPECT_EQ(MessageBoxA(nullptr, "First line\r\nsecond line", "Caption", c.type), c.answer);
  }
  ASSERT_EQ(host.shown.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(host.shown[i].type, cases[i].type) << i;
    EXPECT_EQ(host.shown[i].text, "First line\r\nsecond line");
    EXPECT_EQ(host.shown[i].caption, "Caption");
  }
  EXPECT_EQ(host.answered, (std::vector<int>{IDNO, IDIGNORE, IDOK}));
}

}  // namespace
}  // namespace qrz

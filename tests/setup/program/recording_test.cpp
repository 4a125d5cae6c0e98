// What --record writes while a person answers, and the installation log:
// a recorded run replays to the same end, and the log holds the events in
// their order.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "dialog/dialog_host.h"
#include "dialog/window_class.h"
#include "host/answer_recorder.h"
#include "host/observed_host.h"
#include "log/dialog_log.h"
#include "log/install_log.h"
#include "session/setup_session.h"
#include "setupdlg.h"
#include "support/kit_test.h"
#include "unattended/unattended_run.h"

namespace qrz::testing {
namespace {

// Puts the observing host between the program and the scripted one, so the recorder sees the same
// dialogs and answers that the script produces.
class Recording : public KitTest {
 protected:
  Recording() : observed(host), recorder(listedFontName) {
    makeKit("C:\\KIT");
    // The observers are kept by address, and the recorder is registered in the body, where both
    // members already exist.
    observed.addObserver(&recorder);
    setDialogHost(&observed);
  }
  // Closes the log also when an assertion ends a test early. After a test that closed it itself
  // this is a second close, so closing twice has to work.
  ~Recording() override { closeInstallLog(); }

  // Members are made in this order and destroyed in reverse.
  ObservedHost observed;
  AnswerRecorder recorder;
};

// A person's Copy setup with a refused entry on the way.
void answerACopy(ScriptedHost& host) {
  // The first directory lacks the backslash after the colon and the second starts with a blank, so
  // both are refused with a message to answer. Only the third gets as far as the question about
  // the image, and the Yes lets the copy start.
  host.click(IDC_COPY).click(IDOK).answer(IDOK);
  host.type(IDC_HOMEDIR, "c:image").click(IDOK).answer(IDOK);
  host.type(IDC_HOMEDIR, " c:\\image").click(IDOK).answer(IDOK);
  host.type(IDC_HOMEDIR, "c:\\image").click(IDOK).answer(IDYES);
}

TEST_F(Recording, WritesWhatThePersonChangedAndEveryBox) {
  answerACopy(host);
  runProgram();
  // A plain directory is written as it is, c:\image. The one with the leading blank needs quotes
  // to keep it, and inside them the backslash is doubled. Message texts have no quotes but double
  // their backslashes as well, because their line breaks are written as \n.
  EXPECT_EQ(recorder.text(),
            "; The answers of a setup run, recorded by setup --record.\n"
            "\n[setup type]\ntype = Copy\nbutton = OK\n"
            "\n[message]\nanswer = OK\ntext = Please make sure that you copy to an empty directory.\n"
            "\n[home directory]\ndirectory = c:image\nbutton = OK\n"
            "\n[message]\nanswer = OK\ntext = Please specify a full path name for this directory: c:image\n"
            "\n[home directory]\ndirectory = \" c:\\\\image\"\nbutton = OK\n"
            "\n[message]\nanswer = OK\ntext = Please specify a full path name for this directory:  c:\\\\image\n"
            "\n[home directory]\ndirectory = c:\\image\nbutton = OK\n"
            "\n[message]\nanswer = Yes\ntext = An image of the setup disks will be copied to the "
            "directory:\\n\\nc:\\\\image\\n\\nIs this correct?\n");
}

TEST_F(Recording, ARecordedRunReplaysToTheSameEnd) {
  answerACopy(host);
  runProgram();
  // The second stage is a process of its own. Its record has to be there before it is removed, or
  // it could appear late and be taken for that of the replay.
  ASSERT_TRUE(waitForSecondStage());
  ASSERT_TRUE(recorder.writeTo(folder.path() + "/recorded.txt"));
  EXPECT_FALSE(readFile(folder.path() + "/recorded.txt.part")) << "the temporary file is renamed";
  // Kept in memory, because the file is removed next: the replay has to make it again for the
  // comparison to mean something.
  const std::string copied = *fileText("C:\\image\\install.ini");
  ::unlink(hostPath("C:\\image\\install.ini").c_str());
  ::unlink(hostPath("C:\\second-stage.record").c_str());

  setDialogHost(nullptr);
  // With the recording host taken out and a fresh session, the replay has nothing but the file to
  // go by.
  resetSession();
  EXPECT_EQ(runAnswered(folder.path() + "/recorded.txt"), kExitStarted)
      << (problemLines().empty() ? "" : problemLines().back());
  EXPECT_EQ(fileText("C:\\image\\install.ini"), copied);
  ASSERT_TRUE(waitForSecondStage());
}

// Clicks whose order matters are kept apart: Update, then Copy twice
// around a Cancel answered No, then Personal, which brings back Complete.
TEST_F(Recording, KeepsTheTypeClicksTheCopyRuleRemembers) {
  host.click(IDC_UPDATE).click(IDC_COPY).click(IDCANCEL).answer(IDNO);
  host.click(IDC_COPY).click(IDC_PERSONAL).click(IDC_USER).click(IDC_SHARED).click(IDCANCEL).answer(IDYES);
  runProgram();
  // Update gets a section of its own before Copy, and so does the second Copy before the clicks
  // that follow it. Personal, User and Shared after it fall into one section that names only the
  // last, Shared.
  EXPECT_EQ(recorder.text(),
            "; The answers of a setup run, recorded by setup --record.\n"
            "\n[setup type]\nkind = Update\n"
            "\n[setup type]\ntype = Copy\nbutton = Cancel\n"
            "\n[message]\nanswer = No\ntext = Are you sure you want to exit Quorix/NT Setup now?\n"
            "\n[setup type]\ntype = Copy\n"
            "\n[setup type]\ntype = Shared\nbutton = Cancel\n"
            "\n[message]\nanswer = Yes\ntext = Are you sure you want to exit Quorix/NT Setup now?\n");
}

// Takes the second word of each line, the one after the time: from "<time> dialog template=600" it
// gets "dialog". A line that ends with the event has no second blank; the length is then larger
// than the rest, and substr stops at the end of the line. The control lines are dropped, as there
// is one for each control of a dialog.
std::vector<std::string> eventsOf(const std::string& log) {
  std::vector<std::string> events;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) {
    const std::size_t first = line.find(' ');
    const std::size_t second = line.find(' ', first + 1);
    const std::string event = line.substr(first + 1, second - first - 1);
    if (event != "control") events.push_back(event);
  }
  return events;
}

TEST_F(Recording, TheLogHoldsEveryEventInItsOrder) {
  ASSERT_TRUE(openInstallLog(folder.path() + "/setup.log"));
  DialogLog dialogLog;
  // Joins the recorder, which stays registered, so both observers are told of the same run.
  observed.addObserver(&dialogLog);
  host.click(IDC_COPY).click(IDOK).answer(IDOK).type(IDC_HOMEDIR, "c:\\image").click(IDOK).answer(IDYES);
  runProgram();
  // Closed before reading, so that the whole log is in the file.
  closeInstallLog();
  const std::string log = *readFile(folder.path() + "/setup.log");
  // The order shows what happens while a dialog is still open. The message about the empty
  // directory lies between the first dialog's button and its end, and so does the directory event
  // of the second, but the question about the image follows after that end.
  EXPECT_EQ(eventsOf(log), (std::vector<std::string>{"program", "source", "dialog", "button", "message",
                                                     "dialog-end", "dialog", "button", "directory", "dialog-end",
                                                     "message", "copy", "profile", "profile", "copy",
                                                     "second-stage"}))
      << log;
  // Each part starts with the blank after the time and ends with the line break, so it has to
  // match the whole rest of a line. Where in the log it stands does not matter here. Control 604
  // is looked for twice, unchecked as the dialog opens and checked after the click.
  for (const char* part :
       {" program path=\"C:\\\\KIT\\\\SETUP.EXE\"\n", " source directory=\"C:\\\\KIT\" kind=H\n",
        " dialog template=600 caption=\"Quorix/NT 4.0 - Setup\"\n",
        " control template=600 id=604 class=button text=\"Copy\" checked=no enabled=yes focus=no\n",
        " control template=600 id=604 class=button text=\"Copy\" checked=yes enabled=yes focus=no\n",
        " button template=600 id=1 text=\"OK\"\n",
        " message kind=information buttons=ok caption=\"Quorix/NT 4.0 - Setup\" text=\"Please make sure that you "
        "copy to an empty directory.\" answer=OK\n",
        " directory path=\"c:\\\\image\" result=ok\n",
        " message kind=question buttons=yes-no caption=\"Quorix/NT 4.0 - Setup\" text=\"An image of the setup disks "
        "will be copied to the directory:\\n\\nc:\\\\image\\n\\nIs this correct?\" answer=Yes\n",
        " copy from=\"C:\\\\KIT\\\\install.ins\" to=\"c:\\\\image\\\\install.ini\" result=ok\n",
        " second-stage command=\"c:\\\\image\\\\setup2.exe c:\\\\image\" started=yes\n"}) {
    EXPECT_NE(log.find(part), std::string::npos) << part;
  }
  EXPECT_EQ(log.substr(0, 2), "20") << "each line starts with its time";
  // A date written as year, month and day with two hyphens takes the ten characters 0 to 9, so the
  // T before the time is at index 10.
  EXPECT_EQ(log[10], 'T');
  // Waits for the started process, so that it does not go on running after the test.
  ASSERT_TRUE(waitForSecondStage());
}

}  // namespace
}  // namespace qrz::testing

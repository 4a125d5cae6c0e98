// The operations every dialog and step of the Setup front-end shares:
// running a dialog, centring it, the exit confirmation, the two kinds of
// message box, the help window, the read-only filter of an edit control,
// the file copy and the heap copy of a text. Every box is captioned with the
// session's windowTitle.
#pragma once

#include <cstddef>

#include "dialog/dialog_host.h"
#include "dialog/dialog_template.h"
#include "dialog/placement.h"
#include "dialog/win_types.h"
#include "session/setup_session.h"

namespace qrz {

// Runs dialog `templateId` of the program's resources modally, owned by
// the main window, and gives what EndDialog gave. A template that does not
// exist gives 0, as a cancelled dialog does.
INT_PTR runDialog(int templateId, DLGPROC procedure);
INT_PTR runDialogTemplate(const DialogTemplate& dialogTemplate, DLGPROC procedure);

// Moves the window, keeping its size, to centeredPosition of its outer size
// on the screen, at the top of the window order.
void centerDialog(HWND window);

// "Are you sure you want to exit Quorix/NT Setup now?"; 1 for Yes. No gives
// the focus back to the dialog and 0.
int confirmExit(HWND dialog);
int askYesNo(HWND owner, const char* question);  // 1 for Yes, 0 for No
int showMessage(HWND owner, const char* text);   // the box's answer
// The information box that reports the failure setup ends on; its caller
// has written the same on standard error. An unattended run needs no
// answer for it (finalMessageShowing tells its host so).
int showFinalMessage(HWND owner, const char* text);
bool finalMessageShowing();
// While one lives, every information box reports the failure setup ends
// on (a step whose failure ends setup shows its own boxes).
class FinalMessages {
 public:
  FinalMessages();
  ~FinalMessages();
  FinalMessages(const FinalMessages&) = delete;
  FinalMessages& operator=(const FinalMessages&) = delete;

 private:
  bool outer_;
};

// The help window with the topic of the session's helpContext (the contents
// for 0), and its closing.
void showHelp(HWND window);
// The topic of a context (0 for the contents) from the session's help
// file, or the lines that say why there is none.
HelpTopic helpTopic(int context);
void closeHelp(HWND window);

// Puts editFilter in front of the control's window procedure.
void installEditFilter(HWND dialog, int controlId);
LRESULT CALLBACK editFilter(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Copies `source` over `target`, replacing it; 1 when copied, else 0, with
// no message.
int copyFile(HWND owner, const char* target, const char* source);

// Writes a key of a profile file (WritePrivateProfileStringA); 1 when
// written, else 0, with no message. Every write goes to the log.
int writeProfileString(const char* section, const char* key, const char* value, const char* file);

// A heap copy of `text`; on memory exhaustion "Insufficient memory" and
// none.
HeapText duplicateText(HWND owner, const char* text);

// Where duplicateText takes its memory: nullptr for none left. Replaceable
// so that memory exhaustion can be reproduced; nullptr restores the heap.
using TextAllocator = char* (*)(std::size_t size);
void setTextAllocator(TextAllocator allocator);

}  // namespace qrz

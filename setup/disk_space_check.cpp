#include "disk_space_check.h"

#include <string>
#include <string_view>

#include "dialog/win_calls.h"
#include "font_list.h"
#include "platform/file_services.h"
#include "session/setup_session.h"
#include "setupdlg.h"

namespace qrz {

namespace {

// Room for either half of the message as the string table holds it.
constexpr int kStringCapacity = 512;

std::string loadText(UINT id) {
  char text[kStringCapacity] = {};
  LoadString(session().instance, id, text, kStringCapacity);
  return text;
}

// The format with its "%d" marks replaced, in order, by the figures in
// decimal, whole whatever their size. The joined halves of the message
// are longer than the session's scratch text, so it is built here.
std::string withFigures(std::string_view format, std::uint64_t first, std::uint64_t second) {
  const std::uint64_t figures[] = {first, second};
  std::size_t used = 0;
  std::string text;
  for (std::size_t at = 0; at < format.size(); ++at) {
    if (format.substr(at, 2) == "%d" && used < 2) {
      text += std::to_string(figures[used++]);
      ++at;
    } else {
      text += format[at];
    }
  }
  return text;
}

std::string shortageText(std::uint64_t need, std::uint64_t freeKb) {
  return withFigures(loadText(IDS_DISKSPACENEEDED) + loadText(IDS_DISKSPACEADVICE), need, freeKb);
}

// Without a figure for the free space the check can neither pass nor name
// it: the box says so, with the need and the same choices.
std::string unknownFreeText(std::uint64_t need, char drive) {
  const std::string needed = loadText(IDS_DISKSPACENEEDED);
  const std::string firstLine = needed.substr(0, needed.find("\r\n"));
  return std::string("The free disk space of drive ") + drive + ": could not be determined.\r\n" +
         withFigures(firstLine, need, 0) + "\r\n\r\n" + loadText(IDS_DISKSPACEADVICE);
}

// The box's answer as the dialog acts on it, once this Start has returned.
int actOnAnswer(HWND dialog, int answer) {
  switch (answer) {
    case IDABORT:
      PostMessage(dialog, WM_COMMAND, MAKEWPARAM(IDC_ABORT, 0), 0);
      return 0;
    case IDRETRY:
      PostMessage(dialog, WM_COMMAND, MAKEWPARAM(IDC_RETRY, 0), 0);
      return 0;
    case IDIGNORE:
      return 1;
    default:
      return 0;
  }
}

}  // namespace

std::uint64_t selectedFontsSizeKb() {
  std::uint64_t total = 0;
  for (int i = 0; i < session().selectedFontCount; ++i) {
    if (const FontEntry* entry = selectedFont(i)) total += entry->sizeKb;
  }
  return total;
}

int checkDiskSpace(HWND dialog) {
  const SetupSession& s = session();
  const std::uint64_t need = std::uint64_t{s.serverSizeTotal} + s.userSizeTotal + selectedFontsSizeKb();
  const std::uint64_t requirement = need * 110 / 100;
  // What the caller may fill: the space a non-administrator can use.
  platform::DiskFree free;
  const bool known = platform::getDiskFree(static_cast<unsigned>(s.homeDriveNumber), free) == 0;
  const std::uint64_t freeKb = known ? platform::freeKilobytes(free) : 0;
  if (known && requirement <= freeKb) return 1;
  const char drive = static_cast<char>('A' + s.homeDriveNumber - 1);
  const std::string text = known ? shortageText(need, freeKb) : unknownFreeText(need, drive);
  const int answer = MessageBox(dialog, text.c_str(), s.windowTitle.get(), MB_ABORTRETRYIGNORE | MB_DEFBUTTON1);
  const int result = actOnAnswer(dialog, answer);
  SetFocus(dialog);
  return result;
}

}  // namespace qrz

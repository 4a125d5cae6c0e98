// The terminal host on Linux: the terminal on standard output, its size
// from the terminal driver and its cursor asked of the terminal itself.
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>

#include "terminal_screen.h"

namespace qrz::screen {
namespace {

// Asks the terminal where its cursor is ("ESC [ 6 n"). The answer comes on
// the terminal's input, which is read raw for a moment and then put back.
bool askCursorPosition(int& column, int& row) {
  int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (tty < 0) return false;
  termios saved;
  if (::tcgetattr(tty, &saved) != 0) {
    ::close(tty);
    return false;
  }
  termios raw = saved;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  ::tcsetattr(tty, TCSANOW, &raw);
  bool answered = false;
  if (::write(tty, "\x1b[6n", 4) == 4) {
    std::string reply;
    pollfd wait{tty, POLLIN, 0};
    while (reply.size() < 32 && ::poll(&wait, 1, 500) > 0) {
      char c;
      if (::read(tty, &c, 1) != 1) break;
      reply.push_back(c);
      if (c == 'R') break;
    }
    std::size_t start = reply.rfind("\x1b[");
    int r = 0, c = 0;
    if (start != std::string::npos && std::sscanf(reply.c_str() + start, "\x1b[%d;%dR", &r, &c) == 2) {
      row = r - 1;
      column = c - 1;
      answered = true;
    }
  }
  ::tcsetattr(tty, TCSANOW, &saved);
  ::close(tty);
  return answered;
}

bool localeIsUtf8() {
  std::setlocale(LC_CTYPE, "");
  const char* codeset = ::nl_langinfo(CODESET);
  return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

}  // namespace

std::unique_ptr<TextScreen> openTerminalScreen() {
  if (!::isatty(STDOUT_FILENO)) return nullptr;
  winsize size{};
  int columns = 80, rows = 25;
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    columns = size.ws_col;
    rows = size.ws_row;
  }
  std::fflush(stdout);
  int column = 0, row = rows - 1;  // a shell's prompt is most often at the bottom
  askCursorPosition(column, row);
  return std::make_unique<TerminalScreen>(stdout, columns, rows, column, row, localeIsUtf8());
}

}  // namespace qrz::screen

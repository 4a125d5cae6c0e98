#include "host/terminal_screen.h"

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <string>
#include <string_view>
#include <unistd.h>

#include <curses.h>
#include <term.h>

#include "host/terminal_keys.h"
#include "host/terminal_look.h"

namespace qrz {

namespace {

SCREEN* screen = nullptr;
bool handlersInstalled = false;
bool unicode = false;
std::string savedLocale;
std::string pasteOn;  // the terminal's sequences that switch bracketed paste on and off
std::string pasteOff;
struct sigaction cursesStop {};   // curses' own Ctrl+Z handler, which onStop calls
struct sigaction previousStop {};  // what was there before the screen was taken

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT};
// Esc followed by a key within this time is Alt with that key, as a
// person types "Esc, then the letter"; Esc alone acts after it.
constexpr int kAltWaitMs = 500;
// The rest of a sequence the terminal sends comes at once; this is ample
// even on a slow line.
constexpr int kSequenceWaitMs = 100;
constexpr int kControlL = 12;
constexpr int kEscape = 27;

void writeRaw(const std::string& bytes) {
  if (bytes.empty()) return;
  [[maybe_unused]] const ssize_t ignored = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
}

// A signal that ends the program first gives the terminal back.
void onSignal(int signal) {
  closeScreen();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// Ctrl+Z: curses gives the terminal back and takes it again after fg;
// bracketed paste, which curses does not know, goes off and on with it.
void onStop(int signal) {
  writeRaw(pasteOff);
  if ((cursesStop.sa_flags & SA_SIGINFO) == 0 && cursesStop.sa_handler != SIG_DFL && cursesStop.sa_handler != SIG_IGN &&
      cursesStop.sa_handler != nullptr) {
    cursesStop.sa_handler(signal);
  } else {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    std::signal(signal, onStop);
  }
  writeRaw(pasteOn);
}

void installHandlers() {
  if (handlersInstalled) return;
  handlersInstalled = true;
  std::atexit(closeScreen);
  for (int signal : kSignals) std::signal(signal, onSignal);
}

void takeStopSignal() {
  sigaction(SIGTSTP, nullptr, &cursesStop);  // newterm put curses' handler in
  struct sigaction ours {};
  ours.sa_handler = onStop;
  sigemptyset(&ours.sa_mask);
  ours.sa_flags = SA_RESTART;
  sigaction(SIGTSTP, &ours, nullptr);
}

std::string capability(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return value;
}

// A terminal that cannot place the cursor (TERM=dumb, an editor's shell
// buffer, a printing terminal) is no terminal to draw dialogs on.
bool canAddressCursor() {
  int error = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) return false;
  const bool able = !capability("cup").empty();
  del_curterm(cur_term);
  return able;
}

// Bracketed paste where the terminal's entry has it, and under tmux and
// screen, whose common entries lack it though tmux has it (screen ignores
// the request).
void choosePasteMode() {
  pasteOn = capability("BE");
  pasteOff = capability("BD");
  const char* term = std::getenv("TERM");
  const std::string_view name = term != nullptr ? term : "";
  if (pasteOn.empty() && (name.substr(0, 6) == "screen" || name.substr(0, 4) == "tmux")) {
    pasteOn = "\x1b[?2004h";
    pasteOff = "\x1b[?2004l";
  }
  if (pasteOn.empty() || pasteOff.empty()) {
    pasteOn.clear();
    pasteOff.clear();
  }
}

void takeLocale() {
  const char* previous = std::setlocale(LC_CTYPE, nullptr);
  savedLocale = previous != nullptr ? previous : "C";
  std::setlocale(LC_CTYPE, "");
  unicode = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

void restoreLocale() { std::setlocale(LC_CTYPE, savedLocale.c_str()); }

void startMouse() {
  mouseinterval(0);
  mousemask(BUTTON1_PRESSED | BUTTON1_CLICKED | BUTTON4_PRESSED
#ifdef BUTTON5_PRESSED
                | BUTTON5_PRESSED
#endif
            ,
            nullptr);
}

InputEvent keyEvent(const KeyEvent& key) {
  InputEvent e;
  e.kind = InputEvent::Kind::Key;
  e.key = key;
  return e;
}

InputEvent nothing() {
  InputEvent e;
  e.kind = InputEvent::Kind::None;
  return e;
}

InputEvent keyEvent(int vk, bool shift = false) { return keyEvent(KeyEvent{vk, 0, shift, false}); }

// A key curses has decoded, with the modifiers curses has names for.
InputEvent cursesKey(int code) {
  switch (code) {
    case KEY_BTAB: return keyEvent(VK_TAB, true);
    case KEY_ENTER: return keyEvent(VK_RETURN);
    case KEY_UP: return keyEvent(VK_UP);
    case KEY_DOWN: return keyEvent(VK_DOWN);
    case KEY_LEFT: return keyEvent(VK_LEFT);
    case KEY_RIGHT: return keyEvent(VK_RIGHT);
    case KEY_SR: return keyEvent(VK_UP, true);
    case KEY_SF: return keyEvent(VK_DOWN, true);
    case KEY_SLEFT: return keyEvent(VK_LEFT, true);
    case KEY_SRIGHT: return keyEvent(VK_RIGHT, true);
    case KEY_HOME:
    case KEY_A1:
    case KEY_FIND: return keyEvent(VK_HOME);  // vt220: Find stands where Home is
    case KEY_END:
    case KEY_C1:
    case KEY_SELECT: return keyEvent(VK_END);  // vt220: Select stands where End is
    case KEY_SHOME: return keyEvent(VK_HOME, true);
    case KEY_SEND: return keyEvent(VK_END, true);
    case KEY_PPAGE:
    case KEY_A3: return keyEvent(VK_PRIOR);
    case KEY_NPAGE:
    case KEY_C3: return keyEvent(VK_NEXT);
    case KEY_SPREVIOUS: return keyEvent(VK_PRIOR, true);
    case KEY_SNEXT: return keyEvent(VK_NEXT, true);
    case KEY_DC: return keyEvent(VK_DELETE);
    case KEY_BACKSPACE: return keyEvent(KeyEvent{VK_BACK, '\b', false, false});
    case KEY_F(1): return keyEvent(VK_F1);
    case KEY_F(4): return keyEvent(VK_F4);
    default: break;
  }
  const char* name = keyname(code);
  if (name != nullptr) {
    if (const std::optional<KeyEvent> key = decodeKeyName(name)) return keyEvent(*key);
  }
  return nothing();
}

InputEvent plainKey(int code) {
  if (code >= KEY_MIN) return cursesKey(code);
  if (const std::optional<KeyEvent> key = characterKey(code)) return keyEvent(*key);
  return nothing();
}

InputEvent withAlt(InputEvent e) {
  if (e.kind == InputEvent::Kind::Key) e.key.alt = true;
  return e;
}

// Reads the rest of a sequence after ESC and its introducer.
std::string sequenceBody(int introducer) {
  std::string body(1, static_cast<char>(introducer));
  timeout(kSequenceWaitMs);
  while (!sequenceComplete(body) && body.size() < 32) {
    const int c = getch();
    if (c == ERR || c >= 0x100) break;
    body += static_cast<char>(c);
  }
  return body;
}

// A bracketed paste: its text up to the first line break goes on as text;
// the rest, up to the end mark, is read and dropped.
InputEvent pasted() {
  InputEvent e;
  e.kind = InputEvent::Kind::Paste;
  bool lineEnded = false;
  while (true) {
    timeout(kAltWaitMs);  // a paste whose end mark never comes ends here
    const int c = getch();
    if (c == ERR) break;
    if (c == kEscape) {
      const int next = getch();
      if (next == '[' && decodeEscapeSequence(sequenceBody(next)).meaning == DecodedSequence::Meaning::PasteEnd) {
        break;
      }
      continue;
    }
    if (c == '\r' || c == '\n') lineEnded = true;
    if (!lineEnded && c < 0x100) e.text += static_cast<char>(c);
  }
  return e;
}

InputEvent sequence(int introducer, bool alt) {
  const DecodedSequence decoded = decodeEscapeSequence(sequenceBody(introducer));
  switch (decoded.meaning) {
    case DecodedSequence::Meaning::Key: {
      InputEvent e = keyEvent(decoded.key);
      e.key.alt = e.key.alt || alt;
      return e;
    }
    case DecodedSequence::Meaning::PasteStart: return pasted();
    default: return nothing();
  }
}

// Alt sent as the eighth bit, a byte with the high bit set. In a UTF-8
// locale the bytes of a whole character are that character, typed (no
// field takes one beyond ASCII, so it does nothing), never Alt: only a byte
// that begins no character, or one not followed by the rest of its
// character, is Alt.
InputEvent metaInput(int lead) {
  if (unicode) {
    const int more = (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : 0;
    timeout(kSequenceWaitMs);
    int read = 0;
    int next = ERR;
    while (read < more && (next = getch()) != ERR && (next & 0xC0) == 0x80) ++read;
    timeout(-1);
    if (read > 0) return nothing();  // a character, whole or cut short
    if (more > 0 && next != ERR) ungetch(next);
  }
  const std::optional<KeyEvent> key = metaKey(static_cast<unsigned char>(lead));
  return key ? keyEvent(*key) : nothing();
}

// Esc alone is Esc; Esc followed within kAltWaitMs by a key is Alt with
// that key; Esc and a sequence is a key the terminal sent.
InputEvent afterEscape() {
  timeout(kAltWaitMs);
  const int next = getch();
  InputEvent e;
  if (next == ERR) {
    e = keyEvent(VK_ESCAPE);
  } else if (next == '[' || next == 'O') {
    e = sequence(next, false);
  } else if (next == kEscape) {
    // Esc Esc "[" is Alt with a sequence (rxvt); else the first Esc acts
    // and the second starts again.
    timeout(kSequenceWaitMs);
    const int third = getch();
    if (third == '[' || third == 'O') {
      e = sequence(third, true);
    } else {
      if (third != ERR) ungetch(third);
      ungetch(kEscape);
      e = keyEvent(VK_ESCAPE);
    }
  } else if (next >= 0x80 && next < 0x100) {
    e = metaInput(next);
  } else {
    e = withAlt(plainKey(next));
  }
  timeout(-1);
  return e;
}

// A terminal without an alternate screen (vt100, the Linux console) keeps
// what was drawn when curses leaves it, with the cursor at the start of the
// bottom line: the key line is blanked in the terminal's own colours, so
// that what is written next stands on a clean line.
void clearBottomLineWithoutAlternateScreen() {
  if (!capability("smcup").empty()) return;
  bkgdset(' ');
  attrset(A_NORMAL);
  move(LINES - 1, 0);
  clrtoeol();
  refresh();
}

InputEvent mouseEvent() {
  MEVENT mouse;
  InputEvent e = nothing();
  if (getmouse(&mouse) != OK) return e;
  e.col = mouse.x;
  e.row = mouse.y;
  if ((mouse.bstate & (BUTTON1_PRESSED | BUTTON1_CLICKED)) != 0) e.kind = InputEvent::Kind::Click;
  if ((mouse.bstate & BUTTON4_PRESSED) != 0) e.kind = InputEvent::Kind::WheelUp;
#ifdef BUTTON5_PRESSED
  if ((mouse.bstate & BUTTON5_PRESSED) != 0) e.kind = InputEvent::Kind::WheelDown;
#endif
  return e;
}

}  // namespace

bool openScreen() {
  if (screen != nullptr) return true;
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) return false;
  if (!canAddressCursor()) return false;
  sigaction(SIGTSTP, nullptr, &previousStop);
  takeLocale();
  screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) {
    restoreLocale();
    return false;
  }
  installHandlers();
  set_term(screen);
  cbreak();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  set_escdelay(25);
  curs_set(0);
  startMouse();
  chooseLook();
  choosePasteMode();
  std::fflush(stdout);
  writeRaw(pasteOn);
  takeStopSignal();
  return true;
}

void closeScreen() {
  if (screen == nullptr) return;
  writeRaw(pasteOff);
  clearBottomLineWithoutAlternateScreen();
  endwin();
  delscreen(screen);
  screen = nullptr;
  std::fflush(stdout);
  sigaction(SIGTSTP, &previousStop, nullptr);
  restoreLocale();
}

bool screenOpen() { return screen != nullptr; }

bool screenIsUnicode() { return unicode; }

ScreenSize terminalSize() { return {COLS, LINES}; }

InputEvent readInput() {
  const int code = getch();
  if (code == ERR) return InputEvent{};  // input has ended
  if (code == KEY_RESIZE) {
    InputEvent e;
    e.kind = InputEvent::Kind::Resize;
    return e;
  }
  if (code == KEY_MOUSE) return mouseEvent();
  if (code == kControlL) {
    InputEvent e;
    e.kind = InputEvent::Kind::Repaint;
    return e;
  }
  if (code == kEscape) return afterEscape();
  if (code >= 0x80 && code < 0x100) return metaInput(code);
  return plainKey(code);
}

}  // namespace qrz

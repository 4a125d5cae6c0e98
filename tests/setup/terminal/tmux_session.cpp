/*
 * Runs a program inside a private tmux server, so that a test can type into it and read its screen
 * back. Commands to a session start with tmux(), which names that session's own socket. Input is
 * sent with std::system and its status dropped, while answers are read through run(). Sending does
 * not wait for the program to react, so waitForScreen() is what ties an input to the screen that
 * follows.
 */
#include "terminal/tmux_session.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

namespace qrz::testing {

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(20);

// Gives back standard output alone: a command that cannot be started and one that prints nothing
// both yield an empty string.
std::string run(const std::string& command) {
  std::string out;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  ::pclose(pipe);
  return out;
}

// Together with the process id, keeps socket names apart between sessions and between test
// processes running at once.
int counter = 0;

}  // namespace

// Only a single quote needs care inside single quotes: it closes the string, adds an escaped quote
// and reopens it, so it's becomes 'it'\''s'.
std::string shellQuoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string fileContents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool TmuxSession::available() { return std::system("tmux -V > /dev/null 2>&1") == 0; }

TmuxSession::TmuxSession(const std::string& command, int width, int height)
    : socket_("qrz-setup-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter)) {
  // The pane stays when the command ends, so that its last screen can be
  // read; set before the command starts, however soon it ends.
  const std::string start = tmux() + " start-server \\; set-option -g remain-on-exit on \\; new-session -d -s main -x " +
                            std::to_string(width) + " -y " + std::to_string(height) + " " + shellQuoted(command) +
                            " > /dev/null";
  // This is the status of tmux, not of the command in the pane, which may fail later with started_
  // still true.
  started_ = std::system(start.c_str()) == 0;
}

TmuxSession::~TmuxSession() {
  // The server leaves its socket behind when it is killed; it goes too.
  const std::string socketPath = run(tmux() + " display-message -p '#{socket_path}' 2>/dev/null");
  const std::string stop = tmux() + " kill-server > /dev/null 2>&1";
  [[maybe_unused]] const int ignored = std::system(stop.c_str());
  // The reply ends in a newline, which is cut off; an empty reply removes nothing.
  if (socketPath.size() > 1) std::remove(socketPath.substr(0, socketPath.size() - 1).c_str());
}

std::string TmuxSession::tmux() const { return "tmux -L " + socket_ + " -f /dev/null"; }

void TmuxSession::sendKeys(const std::vector<std::string>& keys) {
  std::string command = tmux() + " send-keys -t main";
  for (const std::string& key : keys) command += " " + shellQuoted(key);
  [[maybe_unused]] const int ignored = std::system(command.c_str());
}

void TmuxSession::sendBytes(const std::vector<int>& bytes) {
  std::string command = tmux() + " send-keys -t main -H";
  char hex[4];
  for (int byte : bytes) {
    // The mask keeps each value to two digits, which fit the buffer with their terminator: 27
    // gives 1b, and -1 gives ff.
    std::snprintf(hex, sizeof hex, "%02x", byte & 0xFF);
    command += " ";
    command += hex;
  }
  [[maybe_unused]] const int ignored = std::system(command.c_str());
}

void TmuxSession::resize(int width, int height) {
  const std::string command =
      tmux() + " resize-window -t main -x " + std::to_string(width) + " -y " + std::to_string(height);
  [[maybe_unused]] const int ignored = std::system(command.c_str());
}

// The -- lets text begin with a dash, and && skips the paste if the buffer could not be set.
void TmuxSession::paste(const std::string& text) {
  const std::string command =
      tmux() + " set-buffer -b qrz -- " + shellQuoted(text) + " && " + tmux() + " paste-buffer -p -b qrz -t main";
  [[maybe_unused]] const int ignored = std::system(command.c_str());
}

TmuxSession::Cursor TmuxSession::cursor() {
  const std::string reply = run(tmux() + " display-message -p -t main '#{cursor_x} #{cursor_y} #{cursor_flag}'");
  Cursor cursor;
  int visible = 0;
  if (std::sscanf(reply.c_str(), "%d %d %d", &cursor.col, &cursor.row, &visible) == 3) cursor.visible = visible != 0;
  return cursor;
}

std::string TmuxSession::paneTty() {
  std::string tty = run(tmux() + " display-message -p -t main '#{pane_tty}'");
  while (!tty.empty() && (tty.back() == '\n' || tty.back() == '\r')) tty.pop_back();
  return tty;
}

std::string TmuxSession::capture(bool withAttributes) {
  return run(tmux() + " capture-pane -p" + (withAttributes ? " -e" : "") + " -t main 2>/dev/null");
}

bool TmuxSession::waitForScreen(const std::function<bool(const std::string&)>& ready, std::string& screen,
                                std::chrono::milliseconds limit) {
  // A screen is taken as shown once two reads in a row agree: a single read
  // may catch the terminal half redrawn, the old dialog partly gone and the
  // new one not yet whole.
  std::string previous;
  return waitUntil(
      [&] {
        // The caller's screen holds the latest reading even when the wait times out.
        screen = capture();
        const bool settled = screen == previous;
        previous = screen;
        return settled && ready(screen);
      },
      limit);
}

// The condition is tested before the clock, so a zero limit still gets one try. With a quick
// condition and a limit of 50 ms, tries fall near 0, 20, 40 and 60 ms.
bool waitUntil(const std::function<bool()>& ready, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (true) {
    if (ready()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

}  // namespace qrz::testing

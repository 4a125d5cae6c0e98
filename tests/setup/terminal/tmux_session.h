// A private tmux server with one session that runs a command: keys and
// pastes are sent to it and its screen is read back as text. The server is
// killed when the session object goes.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace qrz::testing {

class TmuxSession {
 public:
  static bool available();

  explicit TmuxSession(const std::string& command, int width = 80, int height = 24);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  bool started() const { return started_; }
  // Keys in tmux's names ("Tab", "BTab", "Down", "M-i", "Escape", "y").
  void sendKeys(const std::vector<std::string>& keys);
  // Bytes sent as they are, for a mouse report.
  void sendBytes(const std::vector<int>& bytes);
  // A bracketed paste of `text`, as a terminal sends one to a program
  // that has asked for them.
  void paste(const std::string& text);
  std::string capture(bool withAttributes = false);
  void resize(int width, int height);

  struct Cursor {
    int col = -1;
    int row = -1;
    bool visible = false;
  };
  Cursor cursor();
  // The terminal device the command runs on, for writing to it behind the
  // command's back.
  std::string paneTty();

  // Polls the screen until `ready` holds or `limit` has passed; the last
  // screen read goes to `screen`.
  bool waitForScreen(const std::function<bool(const std::string&)>& ready, std::string& screen,
                     std::chrono::milliseconds limit = std::chrono::seconds(20));

 private:
  std::string tmux() const;

  std::string socket_;
  bool started_ = false;
};

// Polls until `ready` holds or `limit` has passed.
bool waitUntil(const std::function<bool()>& ready, std::chrono::milliseconds limit = std::chrono::seconds(20));

// Quotes a text for the shell.
std::string shellQuoted(const std::string& text);

// Whether a screen (or any text) holds `part`.
inline bool screenHas(const std::string& screen, const std::string& part) {
  return screen.find(part) != std::string::npos;
}

// The whole of a file, empty when it cannot be read.
std::string fileContents(const std::string& path);

}  // namespace qrz::testing

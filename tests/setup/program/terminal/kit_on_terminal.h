// The built setup on a real terminal: a private tmux server runs it from a
// kit on temporary drives (C: fixed with the kit in C:\KIT, A: removable),
// with the stand-in second stage as setup2.exe, no registry of the person
// running the tests, and room enough on C: whatever the host's disk holds.
// The shell around setup notes its exit status and keeps its standard
// error (unless that is to go to the terminal), and stays after setup has
// ended, so the terminal's hangup does not reach the second stage.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/script_text.h"
#include "terminal/tmux_session.h"

namespace qrz::testing {

// Each character as a key of its own, so none is read as a key name.
std::vector<std::string> keysOf(const std::string& text);

class KitOnTerminal : public ::testing::Test {
 public:
  static bool has(const std::string& text, const std::string& part) { return screenHas(text, part); }
  static std::string contents(const std::filesystem::path& path) { return fileContents(path.string()); }

 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the kit (install.ins from `script`) and starts its setup.exe;
  // `settings` are more VARIABLE=value words, `arguments` go to setup.
  void start(const std::string& settings = "", const std::string& arguments = "");
  // The settings every run of the kit gets, as an "env ..." command.
  std::string environment() const;

  bool waitFor(const std::string& part);
  bool waitWithout(const std::string& part);
  // An administrator (the superuser always is one) is asked whether the
  // installation is shared after dialog 600: answered with `key` when it
  // comes, before `next` shows.
  bool answerSharedQuestionIfAsked(const std::string& next, const std::string& key);
  // Esc at the first dialog and Yes to leaving setup; the screen as it was
  // with the question on it stays in screen_.
  void leaveAtTheFirstDialog();
  // A Personal installation by keys, up to Start pressed: Personal and
  // Complete, `home` typed, the user directory proposed, `fontKeys` in the
  // font dialog before OK.
  void installPersonalByKeys(const std::string& home, const std::vector<std::string>& fontKeys);
  // setup's exit status line ("status 0\n"), once it has ended.
  std::string waitForStatus();
  std::string errors() const;
  bool waitForFile(const std::filesystem::path& path) const;

  std::filesystem::path kit() const { return folder_ / "c" / "KIT"; }
  std::filesystem::path record() const { return folder_ / "second-stage.record"; }

  ScriptText script = standardScript();
  // setup's standard error goes to the terminal rather than to a file.
  bool errorsOnTerminal = false;
  std::filesystem::path folder_;
  std::unique_ptr<TmuxSession> tmux_;
  std::string screen_;

  static constexpr auto kLimit = std::chrono::seconds(30);
};

}  // namespace qrz::testing

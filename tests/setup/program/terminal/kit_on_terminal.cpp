/*
 * Runs the built setup inside a tmux session and lets tests act on it by keys and by what the
 * screen shows. SetUp makes the drive folders, start lays the kit in them and launches a shell
 * line around setup, and the wait helpers poll the screen into screen_ or poll files until kLimit
 * runs out. Setup's exit status and standard error come back through files in folder_, so start
 * has to come before any wait or key.
 */
#include "terminal/kit_on_terminal.h"

#include <unistd.h>

#include <fstream>

namespace qrz::testing {

namespace fs = std::filesystem;

void KitOnTerminal::SetUp() {
  // The skip leaves SetUp here, with folder_ empty and tmux_ null; TearDown still runs and copes
  // with both.
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  folder_ = fs::temp_directory_path() / ("qrz-kit-terminal-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(folder_);
  for (const char* folder : {"a", "c/KIT", "config"}) fs::create_directories(folder_ / folder);
}

void KitOnTerminal::TearDown() {
  // The session goes before the folder, because its shell and setup run from and write to files
  // below it.
  tmux_.reset();
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

std::string KitOnTerminal::environment() const {
  // The result ends after the last assignment, with no command, so a caller can append further
  // VARIABLE=value words and then the program.
  return "env QRZ_DRIVES=" + shellQuoted("A=" + (folder_ / "a").string() + ":removable,C=" + (folder_ / "c").string() +
                                         ":fixed") +
         " XDG_CONFIG_HOME=" + shellQuoted((folder_ / "config").string()) +
         " QRZ_REGISTRY_MACHINE=" + shellQuoted((folder_ / "machine.reg").string()) +
         " QRZ_ADMIN_GROUPS=qrz-no-such-group QRZ_DISK_FREE=C=1000000" +
         " QRZ_TEST_SECOND_STAGE_RECORD=" + shellQuoted(record().string());
}

void KitOnTerminal::start(const std::string& settings, const std::string& arguments) {
  // Each temporary stream closes at the end of its statement, so the texts are written out before
  // setup starts.
  std::ofstream(kit() / "install.ins", std::ios::binary) << script.text();
  std::ofstream(kit() / "setup.hlp") << "[contents]\nContents\n[600]\nChoose the type of setup.\n";
  fs::copy_file(SETUP_PROGRAM, kit() / "setup.exe", fs::copy_options::overwrite_existing);
  fs::copy_file(SECOND_STAGE_STUB, kit() / "setup2.exe", fs::copy_options::overwrite_existing);
  // The no-op trap keeps the shell alive on an interrupt, while setup itself gets the default
  // action back. `settings` and `arguments` go in unquoted, so callers quote paths and may even
  // pass a redirection. The sleep outlasts kLimit, which keeps the final screen readable.
  const std::string command = "trap : INT; " + environment() + " " + settings + " " +
                              shellQuoted((kit() / "setup.exe").string()) + " " + arguments +
                              (errorsOnTerminal ? "" : " 2> " + shellQuoted((folder_ / "stderr").string())) +
                              "; echo \"status $?\" > " +
                              shellQuoted((folder_ / "status").string()) + "; echo terminal is back; sleep 60";
  tmux_ = std::make_unique<TmuxSession>(command);
  ASSERT_TRUE(tmux_->started());
}

bool KitOnTerminal::waitFor(const std::string& part) {
  return tmux_->waitForScreen([&part](const std::string& s) { return has(s, part); }, screen_, kLimit);
}

// This also succeeds if the text has not appeared yet, so wait for it with waitFor first.
bool KitOnTerminal::waitWithout(const std::string& part) {
  return tmux_->waitForScreen([&part](const std::string& s) { return !has(s, part); }, screen_, kLimit);
}

bool KitOnTerminal::answerSharedQuestionIfAsked(const std::string& next, const std::string& key) {
  constexpr const char* kQuestion = "Would you like to perform";
  // Waiting for either text avoids sitting out the limit when the question does not come.
  if (!tmux_->waitForScreen([&](const std::string& s) { return has(s, kQuestion) || has(s, next); }, screen_,
                            kLimit)) {
    return false;
  }
  if (has(screen_, kQuestion)) tmux_->sendKeys({key});
  return waitFor(next);
}

void KitOnTerminal::leaveAtTheFirstDialog() {
  // A failed ASSERT only leaves this helper, so callers check HasFatalFailure before going on.
  ASSERT_TRUE(waitFor("Type of Setup")) << screen_;
  tmux_->sendKeys({"Escape"});
  ASSERT_TRUE(waitFor("Are you sure you want to exit Quorix/NT Setup now?")) << screen_;
  tmux_->sendKeys({"y"});
}

void KitOnTerminal::installPersonalByKeys(const std::string& home, const std::vector<std::string>& fontKeys) {
  ASSERT_TRUE(waitFor("Type of Setup")) << screen_;
  tmux_->sendKeys({"Enter"});
  ASSERT_TRUE(answerSharedQuestionIfAsked("Please specify the home directory", "n")) << screen_;
  tmux_->sendKeys({home, "Enter"});
  ASSERT_TRUE(waitFor("Now please specify your user directory")) << screen_;
  tmux_->sendKeys({"Enter"});
  ASSERT_TRUE(waitFor("Please select the fonts")) << screen_;
  tmux_->sendKeys(fontKeys);
  tmux_->sendKeys({"Enter"});
  ASSERT_TRUE(waitFor("You have selected the following configuration")) << screen_;
  // Returns without waiting for the effect of this key; callers wait for the status or a box.
  tmux_->sendKeys({"Enter"});
}

std::string KitOnTerminal::waitForStatus() {
  std::string status;
  // The shell creates the file before echo fills it, so an empty file counts as not ended. On
  // timeout the result is "".
  waitUntil([&] { return !(status = contents(folder_ / "status")).empty(); }, kLimit);
  return status;
}

std::string KitOnTerminal::errors() const { return contents(folder_ / "stderr"); }

bool KitOnTerminal::waitForFile(const fs::path& path) const {
  return waitUntil([&] { return fs::exists(path); }, kLimit);
}

std::vector<std::string> keysOf(const std::string& text) {
  std::vector<std::string> keys;
  for (char c : text) keys.emplace_back(1, c);
  return keys;
}

}  // namespace qrz::testing

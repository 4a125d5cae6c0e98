// The built setup on a real terminal: started from a kit folder on a
// mapped drive in a private tmux server, it shows its first dialog, ends
// on Esc and Yes with status 0 and gives the terminal back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/script_text.h"
#include "terminal/tmux_session.h"

namespace qrz::testing {
namespace {

namespace fs = std::filesystem;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string contents(const fs::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class SetupOnTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    folder_ = fs::temp_directory_path() / ("qrz-setup-terminal-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "c/kit");
    fs::create_directories(folder_ / "config");
    fs::copy_file(SETUP_PROGRAM, folder_ / "c/kit/setup.exe");
    std::ofstream(folder_ / "c/kit/install.ins") << standardScript().text();
    std::ofstream(folder_ / "c/kit/setup.hlp") << "[600]\nChoose the type of setup.\n";
  }
  void TearDown() override {
    tmux_.reset();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  // The settings every run of the kit gets.
  std::string environment() const {
    return "env QRZ_DRIVES=C=" + folder_.string() + "/c XDG_CONFIG_HOME=" + folder_.string() +
           "/config QRZ_REGISTRY_MACHINE=/nonexistent QRZ_TEST_SECOND_STAGE_RECORD=" +
           (folder_ / "second-stage.record").string();
  }
  // Starts setup in the kit; the shell around it notes how it ended.
  void start(const std::string& settings = "", const std::string& arguments = "") {
    const std::string command = environment() + " " + settings + " " +
                                (folder_ / "c/kit/setup.exe").string() + " " + arguments + " 2> " +
                                shellQuoted((folder_ / "stderr").string()) + "; echo \"status $?\" > " +
                                shellQuoted((folder_ / "status").string()) + "; echo terminal is back; sleep 60";
    tmux_ = std::make_unique<TmuxSession>(command);
    ASSERT_TRUE(tmux_->started());
  }
  bool waitForScreen(const std::string& part) {
    return tmux_->waitForScreen([&](const std::string& s) { return has(s, part); }, screen_,
                                std::chrono::seconds(20));
  }
  std::string waitForStatus() {
    std::string status;
    waitUntil([&] { return !(status = contents(folder_ / "status")).empty(); }, std::chrono::seconds(20));
    return status;
  }

  fs::path folder_;
  std::unique_ptr<TmuxSession> tmux_;
  std::string screen_;
};

TEST_F(SetupOnTerminal, ShowsTheFirstDialogAndEndsOnEscAndYes) {
  start();
  ASSERT_TRUE(waitForScreen("Type of Setup")) << screen_;
  EXPECT_TRUE(has(screen_, "Quorix/NT 4.0 - Setup"));
  tmux_->sendKeys({"Escape"});
  ASSERT_TRUE(waitForScreen("Are you sure you want to exit Quorix/NT Setup now?")) << screen_;
  tmux_->sendKeys({"y"});
  EXPECT_EQ(waitForStatus(), "status 0\n");
  EXPECT_EQ(contents(folder_ / "stderr"), "");
  ASSERT_TRUE(waitForScreen("terminal is back")) << screen_;
  EXPECT_FALSE(has(screen_, "Type of Setup")) << screen_;
}

TEST_F(SetupOnTerminal, ARefusedScriptIsShownAndNamedOnStandardErrorAfterwards) {
  fs::remove(folder_ / "c/kit/install.ins");
  std::ofstream(folder_ / "c/kit/install.ins") << "[setup]\r\nNAME=Quorix/NT\r\n";
  start();
  ASSERT_TRUE(waitForScreen("Bad .ins file")) << screen_;
  tmux_->sendKeys({"Enter"});
  EXPECT_EQ(waitForStatus(), "status 0\n");
  EXPECT_EQ(contents(folder_ / "stderr"),
            "setup: Bad .ins file C:\\kit\\install.ins: [version] setup is missing or empty\n");
}

// What an installation left: the ini files, the directories below
// c:\qrz and the second stage's arguments (its record's "arg" lines).
std::string installationOf(const fs::path& folder) {
  std::string what = "install.ini:\n" + contents(folder / "c/qrz/install.ini") + "\nuser.ini:\n" +
                     contents(folder / "c/qrz/usr/user.ini") + "\ndirectories:\n";
  std::vector<std::string> directories;
  for (const auto& entry : fs::recursive_directory_iterator(folder / "c/qrz")) {
    if (entry.is_directory()) directories.push_back(fs::relative(entry.path(), folder / "c").string());
  }
  std::sort(directories.begin(), directories.end());
  for (const std::string& directory : directories) what += directory + "\n";
  std::istringstream record(contents(folder / "second-stage.record"));
  for (std::string line; std::getline(record, line);) {
    if (line.rfind("arg ", 0) == 0) what += line + "\n";
  }
  return what;
}

// A Personal installation typed in with --record, then the recorded file
// replayed with --answers on a fresh copy of the drive: the same result.
TEST_F(SetupOnTerminal, ARecordedInstallationReplaysToTheSameFiles) {
  fs::copy_file(SECOND_STAGE_STUB, folder_ / "c/kit/setup2.exe");
  const fs::path answers = folder_ / "recorded.ans";
  start("", "--record " + answers.string());
  ASSERT_TRUE(waitForScreen("Type of Setup")) << screen_;
  tmux_->sendKeys({"Enter"});
  // Root, and a member of an administrators' group, is also asked whether
  // the installation is shared: No.
  ASSERT_TRUE(tmux_->waitForScreen(
      [](const std::string& s) { return has(s, "Would you like to perform") || has(s, "home directory"); }, screen_,
      std::chrono::seconds(20)))
      << screen_;
  if (has(screen_, "Would you like to perform")) tmux_->sendKeys({"n"});
  ASSERT_TRUE(waitForScreen("Please specify the home directory")) << screen_;
  tmux_->sendKeys({"C:\\QRZ", "Enter"});
  ASSERT_TRUE(waitForScreen("Now please specify your user directory")) << screen_;
  tmux_->sendKeys({"Enter"});
  ASSERT_TRUE(waitForScreen("Please select the fonts")) << screen_;
  tmux_->sendKeys({"Space", "Down", "Down", "Space", "Enter"});
  ASSERT_TRUE(waitForScreen("You have selected the following configuration")) << screen_;
  tmux_->sendKeys({"Enter"});
  EXPECT_EQ(waitForStatus(), "status 0\n");
  EXPECT_EQ(contents(folder_ / "stderr"), "");
  ASSERT_TRUE(waitUntil([&] { return fs::exists(folder_ / "second-stage.record"); }, std::chrono::seconds(20)));
  const std::string typed = installationOf(folder_);
  EXPECT_NE(contents(answers).find("[fonts]\nfonts = f1 f3\nbutton = OK\n"), std::string::npos) << contents(answers);

  fs::remove_all(folder_ / "c/qrz");
  fs::remove(folder_ / "second-stage.record");
  const std::string replay = environment() + " " + (folder_ / "c/kit/setup.exe").string() + " --answers " +
                             answers.string() + " < /dev/null > /dev/null 2>&1";
  EXPECT_EQ(std::system(replay.c_str()), 0);
  ASSERT_TRUE(waitUntil([&] { return fs::exists(folder_ / "second-stage.record"); }, std::chrono::seconds(20)));
  EXPECT_EQ(installationOf(folder_), typed);
  EXPECT_NE(typed.find("arg c:\\qrz\\usr\\setup2.exe\narg c:\\qrz\narg /u\narg c:\\qrz\\usr\n"), std::string::npos)
      << typed;
}

}  // namespace
}  // namespace qrz::testing

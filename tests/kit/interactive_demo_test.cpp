// The interactive demo in a private tmux server: a Personal installation
// typed through every dialog of the built setup, then the second stage on
// the same terminal through to its last line, then the files shown.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "support/kit_drives.h"
#include "terminal/tmux_session.h"

namespace qrz::kittest {
namespace {

namespace fs = std::filesystem;
using qrz::testing::shellQuoted;
using qrz::testing::TmuxSession;
using qrz::testing::waitUntil;

std::string contents(const fs::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class InteractiveDemo : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    const std::string drives = folder_.path() + "/demo";
    status_ = folder_.path() + "/status";
    // The shell stays after the demo, so the terminal's hangup reaches
    // nothing that is still running.
    const std::string command = "sh " + shellQuoted(DEMO_SCRIPT) + " " + shellQuoted(KIT_DIR) + " " +
                                shellQuoted(drives) + " " + shellQuoted(RUN_AND_WAIT) + "; echo \"status $?\" > " +
                                shellQuoted(status_) + "; sleep 60";
    tmux_ = std::make_unique<TmuxSession>(command);
    ASSERT_TRUE(tmux_->started());
  }

  bool waitFor(const std::string& part) {
    return tmux_->waitForScreen([&part](const std::string& s) { return contains(s, part); }, screen_,
                                std::chrono::seconds(60));
  }

  TempFolder folder_;
  std::string status_;
  std::unique_ptr<TmuxSession> tmux_;
  std::string screen_;
};

TEST_F(InteractiveDemo, PersonalInstallationByKeysThroughTheSecondStage) {
  ASSERT_TRUE(waitFor("Type of Setup")) << screen_;
  tmux_->sendKeys({"Enter"});  // Personal, Complete
  // Everyone is an administrator in the demo: not shared (No, the default).
  ASSERT_TRUE(waitFor("Would you like to perform")) << screen_;
  tmux_->sendKeys({"Enter"});
  ASSERT_TRUE(waitFor("Please specify the home directory for Quorix/NT:")) << screen_;
  tmux_->sendKeys({"c:\\quorix", "Enter"});  // typed over the proposal
  ASSERT_TRUE(waitFor("c:\\quorix\\user")) << screen_;
  tmux_->sendKeys({"Enter"});
  ASSERT_TRUE(waitFor("Roman text fonts")) << screen_;
  tmux_->sendKeys({"Space", "Down", "Down", "Space", "Enter"});  // roman and mono
  ASSERT_TRUE(waitFor("You have selected the following configuration for installation:")) << screen_;
  tmux_->sendKeys({"Enter"});  // Start

  ASSERT_TRUE(waitFor("Press Enter to see the installed files.")) << screen_;
  EXPECT_TRUE(contains(screen_, "font set mono (T)            c:\\quorix\\fonts\\mono")) << screen_;
  EXPECT_TRUE(contains(screen_, "Setup of Quorix/NT 4.0 is complete.")) << screen_;
  std::cout << "The second stage's last lines in 80x24:\n" << screen_;
  tmux_->sendKeys({"Enter"});
  ASSERT_TRUE(waitFor("SRCDIR=K:\\")) << screen_;
  std::string status;
  ASSERT_TRUE(waitUntil([&] { return !(status = contents(status_)).empty(); }, std::chrono::seconds(30)));
  EXPECT_EQ(status, "status 0\n");
  EXPECT_TRUE(contains(screen_, "USERFONTS=MRT")) << screen_;
  EXPECT_TRUE(fs::exists(folder_.path() + "/demo/c/quorix/fonts/mono/MONO12.FNT"));
}

}  // namespace
}  // namespace qrz::kittest

// The built setup on a real terminal: started from a kit folder on a
// mapped drive in a private tmux server, it shows its first dialog, ends
// on Esc and Yes with status 0 and gives the terminal back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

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

  // Starts setup in the kit; the shell around it notes how it ended.
  void start(const std::string& settings = "") {
    const std::string command = "env QRZ_DRIVES=C=" + folder_.string() + "/c XDG_CONFIG_HOME=" +
                                folder_.string() + "/config QRZ_REGISTRY_MACHINE=/nonexistent " + settings + " " +
                                (folder_ / "c/kit/setup.exe").string() + " 2> " +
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

}  // namespace
}  // namespace qrz::testing

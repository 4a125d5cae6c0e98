// The built setup program in a real terminal: copied into a kit on
// temporary drives as setup.exe, driven by keys through dialogs 600 and
// 100 in a private tmux server, with a refused entry and then a good one.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "terminal/tmux_session.h"

namespace qrz::testing {
namespace {

namespace fs = std::filesystem;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

constexpr const char* kScript =
    "[setup]\r\nNAME=Quorix/NT\r\nPROTO=c:\\qrz\r\nNDISKS=1\r\nLABEL=QRZVERSION\r\n"
    "[version]\r\nsetup=4.0\r\nQRZVERSION=4.0\r\nBASE=3.0\r\n"
    "[RegDB]\r\nRegPath=Software\\Quorix\\NT\r\n"
    "[DIRECTORIES]\r\ng1=usr\r\ng2=bin\r\ng3=fonts\r\n"
    "[FONTS]\r\nmisc=50M\r\nf1=100A\r\n[misc]\r\nL1=Miscellaneous fonts\r\n[f1]\r\nL1=Standard fonts\r\n"
    "[server]\r\ns1=300X\r\n[USER]\r\nu1=20U\r\n";

// Each character as a key of its own, so none is read as a key name.
std::vector<std::string> keysOf(const std::string& text) {
  std::vector<std::string> keys;
  for (char c : text) keys.emplace_back(1, c);
  return keys;
}

class SetupProgramTerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    folder_ = fs::temp_directory_path() / ("qrz-program-" + std::to_string(::getpid()));
    fs::create_directories(folder_ / "a");
    fs::create_directories(folder_ / "c" / "KIT");
    std::ofstream(folder_ / "c" / "KIT" / "install.ins", std::ios::binary) << kScript;
    std::ofstream(folder_ / "c" / "KIT" / "setup.hlp") << "[contents]\nContents\n";
    fs::copy_file(SETUP_PROGRAM, folder_ / "c" / "KIT" / "setup.exe");
    status_ = (folder_ / "status").string();
    errors_ = (folder_ / "stderr").string();
    const std::string drives = "A=" + (folder_ / "a").string() + ":removable,C=" + (folder_ / "c").string() + ":fixed";
    // No registry, and no group that makes an administrator.
    const std::string command = "trap : INT; env QRZ_DRIVES=" + shellQuoted(drives) +
                                " XDG_CONFIG_HOME=" + shellQuoted((folder_ / "config").string()) +
                                " QRZ_REGISTRY_MACHINE=" + shellQuoted((folder_ / "machine.reg").string()) +
                                " QRZ_ADMIN_GROUPS=qrz-no-such-group " +
                                shellQuoted((folder_ / "c" / "KIT" / "setup.exe").string()) + " 2> " +
                                shellQuoted(errors_) + "; echo \"status $?\" > " + shellQuoted(status_);
    tmux_ = std::make_unique<TmuxSession>(command);
    ASSERT_TRUE(tmux_->started());
  }

  void TearDown() override {
    tmux_.reset();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  bool waitFor(const std::string& part) {
    return tmux_->waitForScreen([&part](const std::string& s) { return has(s, part); }, screen_,
                                std::chrono::seconds(30));
  }
  bool waitWithout(const std::string& part) {
    return tmux_->waitForScreen([&part](const std::string& s) { return !has(s, part); }, screen_,
                                std::chrono::seconds(30));
  }
  static std::string contents(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path folder_;
  std::string status_;
  std::string errors_;
  std::unique_ptr<TmuxSession> tmux_;
  std::string screen_;
};

TEST_F(SetupProgramTerminalTest, TypeAndHomeDirectoryByKeysWithARefusedEntry) {
  ASSERT_TRUE(waitFor("Type of Setup")) << screen_ << contents(errors_);
  ASSERT_TRUE(has(screen_, "Quorix/NT 4.0 - Setup")) << screen_;
  ASSERT_TRUE(has(screen_, "(*) Personal")) << screen_;

  tmux_->sendKeys({"Down"});  // the arrows choose within the type group
  ASSERT_TRUE(waitFor("(*) User")) << screen_;
  tmux_->sendKeys({"Up"});
  ASSERT_TRUE(waitFor("(*) Personal")) << screen_;
  tmux_->sendKeys({"Tab", "Enter"});  // to the kind group, then OK

  // The superuser counts as an administrator, who is asked whether the
  // installation is to be shared (and whose proposal lies under win32app).
  constexpr const char* kHomePrompt = "Please specify the home directory for Quorix/NT:";
  ASSERT_TRUE(tmux_->waitForScreen([&](const std::string& s) { return has(s, kHomePrompt) || has(s, "shared by all"); },
                                   screen_, std::chrono::seconds(30)))
      << screen_;
  if (has(screen_, "shared by all")) {
    tmux_->sendKeys({"n"});
    ASSERT_TRUE(waitFor(kHomePrompt)) << screen_;
  }
  EXPECT_TRUE(has(screen_, "\\qrz")) << screen_;
  tmux_->sendKeys(keysOf("A:\\QRZ"));  // over the whole proposal, which is selected
  ASSERT_TRUE(waitFor("a:\\qrz")) << screen_;
  EXPECT_FALSE(has(screen_, "A:\\QRZ")) << "the field takes capitals in lower case\n" << screen_;
  tmux_->sendKeys({"Enter"});
  ASSERT_TRUE(waitFor("Invalid Drive!")) << screen_;
  std::cout << "the refused entry:\n" << screen_;
  tmux_->sendKeys({"Enter"});
  ASSERT_TRUE(waitWithout("Invalid Drive!")) << screen_;

  tmux_->sendKeys(keysOf("C:\\QRZHOME"));  // the field's text is selected again
  ASSERT_TRUE(waitFor("c:\\qrzhome")) << screen_;
  EXPECT_FALSE(has(screen_, "a:\\qrz")) << screen_;
  tmux_->sendKeys({"Enter"});
  ASSERT_TRUE(waitFor("Now please specify your user directory:")) << screen_;
  EXPECT_TRUE(has(screen_, "c:\\qrzhome\\usr")) << screen_;
  EXPECT_TRUE(fs::is_directory(folder_ / "c" / "qrzhome"));

  tmux_->sendKeys({"Escape"});
  ASSERT_TRUE(waitFor("Are you sure you want to exit Quorix/NT Setup now?")) << screen_;
  tmux_->sendKeys({"y"});
  std::string status;
  ASSERT_TRUE(waitUntil([&] { return !(status = contents(status_)).empty(); }, std::chrono::seconds(30)));
  EXPECT_EQ(status, "status 0\n");
  EXPECT_EQ(contents(errors_), "");
}

}  // namespace
}  // namespace qrz::testing

// A whole Personal installation by keys, in the built setup on a real
// terminal: the program lies as setup.exe in a kit on a temporary drive,
// goes through dialogs 600, 100, 200, 500 and 400 in a private tmux
// server, writes install.ini and user.ini and starts the stand-in second
// stage, whose record the test reads.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "terminal/tmux_session.h"

namespace qrz::testing {
namespace {

namespace fs = std::filesystem;

bool has(const std::string& text, const std::string& part) { return screenHas(text, part); }
std::string contents(const fs::path& path) { return fileContents(path.string()); }

constexpr const char* kScript =
    "[setup]\r\nNAME=Quorix/NT\r\nPROTO=c:\\qrz\r\nNDISKS=3\r\nLABEL=QRZVERSION\r\n"
    "[version]\r\nsetup=4.0\r\nQRZVERSION=4.0\r\nBASE=3.0\r\n"
    "[RegDB]\r\nRegPath=Software\\Quorix\\NT\r\n"
    "[DIRECTORIES]\r\ng1=usr\r\ng2=bin\r\ng3=fonts\r\n"
    "[FONTS]\r\nmisc=50M\r\nf1=100A\r\nf2=200B\r\nf3=300C\r\n"
    "[misc]\r\nL1=Miscellaneous fonts\r\n"
    "[f1]\r\nL1=Standard fonts\r\nNLINES=2\r\nL2=100 dpi screens\r\n"
    "[f2]\r\nL1=Print fonts\r\nNLINES=2\r\nL2=for laser printers\r\n"
    "[f3]\r\nL1=Display fonts\r\n"
    "[server]\r\ns1=300X\r\ns2=50Y\r\n[USER]\r\nu1=20U\r\nu2=10V\r\n";

class PersonalInstallation : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    folder_ = fs::temp_directory_path() / ("qrz-install-" + std::to_string(::getpid()));
    const fs::path kit = folder_ / "c" / "KIT";
    fs::create_directories(kit);
    fs::create_directories(folder_ / "config");
    std::ofstream(kit / "install.ins", std::ios::binary) << kScript;
    std::ofstream(kit / "setup.hlp") << "[contents]\nContents\n";
    fs::copy_file(SETUP_PROGRAM, kit / "setup.exe");
    fs::copy_file(SECOND_STAGE_STUB, kit / "setup2.exe");
    record_ = folder_ / "second-stage.record";
    status_ = folder_ / "status";
    // No registry of the person running the test is read, and drive C:
    // has room enough whatever the host's disk holds.
    const std::string environment =
        "QRZ_DRIVES=C=" + (folder_ / "c").string() + ":fixed XDG_CONFIG_HOME=" +
        (folder_ / "config").string() + " QRZ_REGISTRY_MACHINE=" + (folder_ / "machine.reg").string() +
        " QRZ_DISK_FREE=C=1000000 QRZ_TEST_SECOND_STAGE_RECORD=" + record_.string();
    const std::string command = "trap : INT; cd " + shellQuoted(kit.string()) + " && env " + environment + " " +
                                shellQuoted((kit / "setup.exe").string()) + " 2> " +
                                shellQuoted((folder_ / "stderr").string()) + "; echo \"status $?\" > " +
                                shellQuoted(status_.string()) + "; sleep 60";
    // The shell stays after setup has ended, so the terminal's hangup
    // does not reach the second stage that setup started.
    tmux_ = std::make_unique<TmuxSession>(command);
    ASSERT_TRUE(tmux_->started());
  }

  void TearDown() override {
    tmux_.reset();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  bool waitForScreen(const std::string& part) {
    return tmux_->waitForScreen([&part](const std::string& s) { return has(s, part); }, screen_,
                                std::chrono::seconds(30));
  }
  bool waitForScreenWithout(const std::string& part) {
    return tmux_->waitForScreen([&part](const std::string& s) { return !has(s, part); }, screen_,
                                std::chrono::seconds(30));
  }
  std::string file(const std::string& relative) const { return contents(folder_ / "c" / relative); }

  fs::path folder_;
  fs::path record_;
  fs::path status_;
  std::unique_ptr<TmuxSession> tmux_;
  std::string screen_;
};

TEST_F(PersonalInstallation, ByKeysThroughEveryDialog) {
  ASSERT_TRUE(waitForScreen("Type of Setup")) << screen_;
  tmux_->sendKeys({"Enter"});  // Personal, Complete
  // An administrator (root always is one) is asked whether the
  // installation is shared by all users: No, the default.
  ASSERT_TRUE(tmux_->waitForScreen(
      [](const std::string& s) { return has(s, "Would you like to perform") || has(s, "Please specify the home"); },
      screen_, std::chrono::seconds(30)))
      << screen_;
  if (has(screen_, "Would you like to perform")) tmux_->sendKeys({"Enter"});
  ASSERT_TRUE(waitForScreen("Please specify the home directory for Quorix/NT:")) << screen_;
  // The proposal lies under win32app for an administrator; typing over
  // the selected proposal gives the same home for everyone.
  tmux_->sendKeys({"c:\\qrz", "Enter"});
  ASSERT_TRUE(waitForScreen("Now please specify your user directory:")) << screen_;
  ASSERT_TRUE(waitForScreen("c:\\qrz\\usr")) << screen_;
  tmux_->sendKeys({"Enter"});  // the user directory under it

  ASSERT_TRUE(waitForScreen("Please select the fonts you want to use:")) << screen_;
  ASSERT_TRUE(waitForScreen("100 dpi screens")) << "the first set's description: " << screen_;
  tmux_->sendKeys({"Space", "Down"});
  ASSERT_TRUE(waitForScreen("for laser printers")) << "the description follows the caret: " << screen_;
  EXPECT_FALSE(has(screen_, "100 dpi screens"));
  tmux_->sendKeys({"Space"});
  ASSERT_TRUE(waitForScreen("[x] Print fonts")) << screen_;
  EXPECT_TRUE(has(screen_, "[x] Standard fonts"));
  std::cout << "dialog 500 in 80x24:\n" << screen_;
  tmux_->sendKeys({"Enter"});  // OK

  ASSERT_TRUE(waitForScreen("You have selected the following configuration for installation:")) << screen_;
  EXPECT_TRUE(has(screen_, "Personal"));
  EXPECT_TRUE(has(screen_, "Complete"));
  EXPECT_TRUE(has(screen_, "c:\\qrz\\usr"));
  std::cout << "dialog 400 in 80x24:\n" << screen_;
  tmux_->sendKeys({"BTab", "F4"});  // the combo of the chosen sets, opened
  ASSERT_TRUE(tmux_->waitForScreen(
      [](const std::string& s) { return has(s, "Standard fonts") && has(s, "Print fonts"); }, screen_))
      << screen_;
  std::cout << "dialog 400 with the font sets shown:\n" << screen_;
  tmux_->sendKeys({"F4"});  // closed again
  ASSERT_TRUE(waitForScreenWithout("Print fonts")) << screen_;
  tmux_->sendKeys({"Enter"});  // Start, the default button

  ASSERT_TRUE(waitForScreenWithout("You have selected")) << screen_;
  std::string status;
  ASSERT_TRUE(waitUntil([&] { return !(status = contents(status_)).empty(); }, std::chrono::seconds(30)));
  EXPECT_EQ(status, "status 0\n");
  EXPECT_EQ(contents(folder_ / "stderr"), "");

  const std::string installIni = file("qrz/install.ini");
  for (const char* line : {"g3=c:\\qrz\\fonts\\", "g2=c:\\qrz\\bin\\", "FONTSDOVECTOR=MAB", "DOVECTOR=XYUV"}) {
    EXPECT_TRUE(has(installIni, line)) << line << " in\n" << installIni;
  }
  EXPECT_FALSE(has(installIni, "MISCINFO"));
  EXPECT_EQ(file("qrz/usr/user.ini"),
            "[INSTALL]\r\nUSERFONTS=MAB\r\nDOVECTOR=XYUV\r\nMISCINFO=3HCP10\r\nSRCDIR=C:\\KIT\r\n");
  for (const char* directory : {"qrz/bin", "qrz/fonts/misc", "qrz/fonts/f1", "qrz/fonts/f2"}) {
    EXPECT_TRUE(fs::is_directory(folder_ / "c" / directory)) << directory;
  }
  ASSERT_TRUE(waitUntil([&] { return fs::exists(record_); }, std::chrono::seconds(30)));
  const std::string record = contents(record_);
  for (const char* line : {"arg c:\\qrz\\usr\\setup2.exe\n", "arg c:\\qrz\n", "arg /u\n", "arg c:\\qrz\\usr\n"}) {
    EXPECT_TRUE(has(record, line)) << line << " in\n" << record;
  }
}

}  // namespace
}  // namespace qrz::testing

// The terminal host in a real terminal: dialog 600 with a stand-in
// procedure runs in a private tmux server; the test sends keys and mouse
// clicks, reads the screen, and reads what the procedure was told.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "terminal/tmux_session.h"

namespace qrz::testing {
namespace {

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class TerminalHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    folder_ = std::filesystem::temp_directory_path() /
              ("qrz-terminal-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "setup.hlp") << "[contents]\nContents\n[600]\nChoose Personal for a home and a user part.\n";
    log_ = (folder_ / "commands.log").string();
    status_ = (folder_ / "status").string();
    // The shell around the program notes how it ended (and outlives an
    // interrupt to do so) and keeps what the program wrote to standard
    // error, where a sanitizer would report.
    const std::string command = "trap : INT; env QRZ_DRIVES=C=" + folder_.string() + " " + SETUP_TYPE_DEMO + " " +
                                shellQuoted(log_) + " " + shellQuoted("C:\\setup.hlp") + " 2> " +
                                shellQuoted((folder_ / "stderr").string()) + "; echo \"status $?\" > " +
                                shellQuoted(status_);
    tmux_ = std::make_unique<TmuxSession>(command);
    ASSERT_TRUE(tmux_->started());
    ASSERT_TRUE(waitForScreen("Choose the type of setup, then press OK.")) << screen_;
  }

  void TearDown() override {
    tmux_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  bool waitForScreen(const std::string& part) {
    return tmux_->waitForScreen([&part](const std::string& s) { return has(s, part); }, screen_);
  }
  bool waitForScreenWithout(const std::string& part) {
    return tmux_->waitForScreen([&part](const std::string& s) { return !has(s, part); }, screen_);
  }
  static std::string contents(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string log() const { return contents(log_); }
  // Waits for the program to end; its exit status and standard error.
  bool waitForEnd(std::string& status, std::string& errors) {
    const bool ended = waitUntil([&] { return !(status = contents(status_)).empty(); });
    errors = contents((folder_ / "stderr").string());
    return ended;
  }
  bool waitForLog(const std::string& part) {
    return waitUntil([&] { return has(log(), part); });
  }
  // The row and column of `part` on the screen, or (-1, -1).
  std::pair<int, int> find(const std::string& part) const {
    const std::vector<std::string> lines = linesOf(screen_);
    for (std::size_t r = 0; r < lines.size(); ++r) {
      const std::size_t c = lines[r].find(part);
      if (c != std::string::npos) return {static_cast<int>(r), static_cast<int>(c)};
    }
    return {-1, -1};
  }
  // A press and release of the left button at a cell, as an xterm reports it.
  void clickAt(int row, int col) {
    tmux_->sendBytes({0x1b, '[', 'M', 32 + 0, 33 + col, 33 + row});
    tmux_->sendBytes({0x1b, '[', 'M', 32 + 3, 33 + col, 33 + row});
  }

  std::filesystem::path folder_;
  std::string log_;
  std::string status_;
  std::unique_ptr<TmuxSession> tmux_;
  std::string screen_;
};

TEST_F(TerminalHostTest, DialogShowsEveryCaptionWholeIn80By24) {
  std::cout << "dialog 600 in 80x24:\n" << screen_;
  for (const char* caption : {"Quorix/NT 4.0 - Setup", "Type of Setup", "(*) Personal", "( ) User", "( ) Shared",
                              "( ) Copy", "Installation", "(*) Complete", "( ) Update", "OK", "Cancel", "Help",
                              "Choose the type of setup, then press OK."}) {
    EXPECT_TRUE(has(screen_, caption)) << caption;
  }
  const std::vector<std::string> lines = linesOf(screen_);
  EXPECT_LE(lines.size(), 24u);
  for (const std::string& line : lines) EXPECT_LE(line.size(), 80u);
  // Personal has the focus, shown in reverse video; the & letters are underlined.
  const std::string styled = tmux_->capture(true);
  EXPECT_TRUE(has(styled, "\x1b[7mPersonal")) << styled;
  EXPECT_TRUE(has(styled, "\x1b[4mS")) << styled;
}

TEST_F(TerminalHostTest, KeysMoveTheFocusChooseAndPressAsTheDialogManagerDoes) {
  tmux_->sendKeys({"Down"});  // an arrow in the group clicks User
  ASSERT_TRUE(waitForScreen("(*) User")) << screen_;
  EXPECT_TRUE(has(screen_, "( ) Personal"));
  ASSERT_TRUE(waitForLog("command 605 0\nchecked 605 601"));

  tmux_->sendKeys({"M-i"});  // Alt+I: to the checked button of the Installation group
  tmux_->sendKeys({"Down"});
  ASSERT_TRUE(waitForScreen("(*) Update")) << screen_;
  ASSERT_TRUE(waitForLog("command 602 0\nchecked 605 602"));

  tmux_->sendKeys({"Tab", "Tab", "Space"});  // Update -> OK -> Cancel, pressed
  ASSERT_TRUE(waitForScreen("Are you sure you want to exit Quorix/NT Setup now?")) << screen_;
  std::cout << "confirmation box in 80x24:\n" << screen_;
  EXPECT_TRUE(has(screen_, "(?)"));
  EXPECT_TRUE(has(screen_, "Yes"));
  EXPECT_TRUE(has(screen_, "No"));
  ASSERT_TRUE(waitForLog("command 2 0"));

  tmux_->sendKeys({"Right", "Enter"});  // No: the dialog stays
  ASSERT_TRUE(waitForScreenWithout("Are you sure")) << screen_;
  EXPECT_TRUE(has(screen_, "(*) User"));

  tmux_->sendKeys({"M-h"});  // Alt+H presses Help: the pane opens beside the dialog
  ASSERT_TRUE(waitForScreen("Choose Personal for a home and a user part.")) << screen_;
  EXPECT_TRUE(has(screen_, "Help: 600"));
  EXPECT_TRUE(has(screen_, "Choose the type of setup, then press OK."));  // the dialog is still whole
  ASSERT_TRUE(waitForLog("command 110 0"));

  tmux_->sendKeys({"Escape"});
  ASSERT_TRUE(waitForScreen("Are you sure")) << screen_;
  tmux_->sendKeys({"y"});
  ASSERT_TRUE(waitForLog("result 0")) << log();
  // The program ends cleanly and gives the terminal back: the dialog is
  // gone from the screen.
  std::string status, errors;
  ASSERT_TRUE(waitForEnd(status, errors));
  EXPECT_EQ(status, "status 0\n");
  EXPECT_EQ(errors, "");
  EXPECT_TRUE(waitForScreenWithout("Type of Setup")) << screen_;
}

TEST_F(TerminalHostTest, EnterPressesTheDefaultButtonAndTheMessageBoxAnswers) {
  tmux_->sendKeys({"Enter"});
  ASSERT_TRUE(waitForScreen("Please make sure that you copy to an empty directory.")) << screen_;
  std::cout << "information box in 80x24:\n" << screen_;
  EXPECT_TRUE(has(screen_, "(i)"));
  EXPECT_TRUE(has(screen_, "Quorix/NT 4.0 - Setup"));
  EXPECT_TRUE(has(linesOf(screen_).back(), "Please wait...")) << "the busy mark, on the last row";
  ASSERT_TRUE(waitForLog("command 1 0"));
  tmux_->sendKeys({"Enter"});
  ASSERT_TRUE(waitForLog("result 1")) << log();
}

TEST_F(TerminalHostTest, MouseClicksFocusAndClick) {
  const auto [row, col] = find("( ) Shared");
  ASSERT_GE(row, 0) << screen_;
  clickAt(row, col + 4);
  ASSERT_TRUE(waitForScreen("(*) Shared")) << screen_;
  ASSERT_TRUE(waitForLog("command 603 0\nchecked 603 601"));
  const auto [okRow, okCol] = find("OK");
  clickAt(okRow, okCol);
  ASSERT_TRUE(waitForScreen("Please make sure")) << screen_;
  tmux_->sendKeys({"Space"});  // the box's OK has the focus
  ASSERT_TRUE(waitForLog("result 1")) << log();
}

TEST_F(TerminalHostTest, AResizedTerminalRedrawsWithTheDialogCentred) {
  const auto [row, col] = find("Type of Setup");
  tmux_->resize(100, 30);
  ASSERT_TRUE(tmux_->waitForScreen(
      [&](const std::string& s) {
        screen_ = s;
        const auto [newRow, newCol] = find("Type of Setup");
        return newRow == row + 2 && newCol == col + 10;  // (100 - 80) / 2 across, (30 - 24) / 3 down
      },
      screen_))
      << screen_;
  EXPECT_TRUE(has(screen_, "Choose the type of setup, then press OK."));
}

TEST_F(TerminalHostTest, AnInterruptGivesTheTerminalBack) {
  tmux_->sendKeys({"C-c"});
  std::string status, errors;
  ASSERT_TRUE(waitForEnd(status, errors));
  EXPECT_EQ(status, "status 130\n");  // ended by SIGINT, after the terminal was given back
  EXPECT_TRUE(waitForScreenWithout("Type of Setup")) << screen_;
}

}  // namespace
}  // namespace qrz::testing

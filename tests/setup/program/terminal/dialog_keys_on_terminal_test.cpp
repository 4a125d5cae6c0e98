// Keys a person uses on the terminal that the dialog model must route as
// Windows does: the source-directory refusal hands the field back with its
// text selected, and the font label's Alt+F reaches the font list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terminal/kit_on_terminal.h"

namespace qrz::testing {
namespace {

using DialogKeysOnTerminal = KitOnTerminal;

TEST_F(DialogKeysOnTerminal, AfterTheSourceDirectoryRefusalTypingReplacesTheEntry) {
  start();
  ASSERT_TRUE(waitFor("Type of Setup")) << screen_;
  tmux_->sendKeys({"Enter"});
  ASSERT_TRUE(answerSharedQuestionIfAsked("Please specify the home directory for Quorix/NT:", "n")) << screen_;
  tmux_->sendKeys(keysOf("c:\\kit"));
  tmux_->sendKeys({"Enter"});
  ASSERT_TRUE(waitFor("Please do not install to source directory!")) << screen_;
  tmux_->sendKeys({"Enter"});
  ASSERT_TRUE(waitWithout("Please do not install to source directory!")) << screen_;
  tmux_->sendKeys(keysOf("c:\\qrz"));
  ASSERT_TRUE(waitFor("[c:\\qrz ")) << screen_;
  EXPECT_FALSE(has(screen_, "c:\\kitc:")) << screen_;
  tmux_->sendKeys({"Escape"});
  ASSERT_TRUE(waitFor("Are you sure you want to exit Quorix/NT Setup now?")) << screen_;
  tmux_->sendKeys({"y"});
  EXPECT_EQ(waitForStatus(), "status 0\n");
}

TEST_F(DialogKeysOnTerminal, AltFReachesTheFontList) {
  start();
  ASSERT_TRUE(waitFor("Type of Setup")) << screen_;
  tmux_->sendKeys({"Enter"});
  ASSERT_TRUE(answerSharedQuestionIfAsked("Please specify the home directory for Quorix/NT:", "n")) << screen_;
  tmux_->sendKeys(keysOf("c:\\qrz"));
  tmux_->sendKeys({"Enter"});
  ASSERT_TRUE(waitFor("Now please specify your user directory:")) << screen_;
  tmux_->sendKeys({"Enter"});
  ASSERT_TRUE(waitFor("Please select the fonts you want to use:")) << screen_;
  tmux_->sendKeys({"Tab", "M-f", "Space"});  // away to OK, back by the label's letter, then choose
  ASSERT_TRUE(waitFor("[x] Standard fonts")) << screen_;
  EXPECT_TRUE(has(screen_, "Please select the fonts you want to use:")) << "the dialog is still open\n" << screen_;
  tmux_->sendKeys({"Escape"});
  ASSERT_TRUE(waitFor("Are you sure you want to exit Quorix/NT Setup now?")) << screen_;
  tmux_->sendKeys({"y"});
  EXPECT_EQ(waitForStatus(), "status 0\n");
}

}  // namespace
}  // namespace qrz::testing

// The terminal host in a real terminal: dialog_demo shows one of the
// dialogs or a message box in a private tmux server; the tests send keys,
// pastes, mouse clicks and resizes, read the screen (with and without its
// attributes), and read what the stand-in procedure was told.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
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

std::string trimmedRight(std::string line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

// Counts the characters of a UTF-8 line, as the cells it fills.
std::size_t cellsOf(const std::string& line) {
  std::size_t cells = 0;
  for (unsigned char c : line) cells += (c & 0xC0) != 0x80 ? 1 : 0;
  return cells;
}

// What dialog_demo shows, and how.
struct DemoRun {
  std::string what = "600";
  std::vector<std::string> env{};   // NAME=VALUE; TERM among them, else tmux's own
  std::vector<std::string> args{};  // options of dialog_demo
  int width = 80;
  int height = 24;
};

// A text each kind of window shows once it is up.
std::string readyText(const std::string& what) {
  if (what == "600") return "Choose the type of setup, then press OK.";
  if (what == "100") return "Please specify the home directory";
  if (what == "200") return "Now please specify your user directory:";
  if (what == "400") return "You have selected the following configuration";
  if (what == "500") return "Please select the fonts you want to use:";
  if (what == "question") return "Would you like to perform";
  if (what == "diskspace") return "disk space is needed.";
  return "Please";
}

// A topic longer than the help window at 80x24: forty lines, every fifth
// indented by four blanks, the last indented by six and too long for the
// window, so that it wraps into two rows.
std::string helpLines(const std::string& topic, const std::string& title) {
  std::string text = "[" + topic + "]\n" + title + "\n\n";
  for (int i = 1; i <= 40; ++i) {
    const std::string line = "Line " + std::string(i < 10 ? "0" : "") + std::to_string(i) + " of help " + topic;
    if (i == 40) {
      text += "      " + line + " is indented and goes on long enough to be wrapped in a window of eighty\n";
    } else {
      text += (i % 5 == 0 ? "    " : "") + line + "\n";
    }
  }
  return text;
}

const std::string kHelpFile = "[contents]\nContents\n" + helpLines("600", "Choosing the type of setup") +
                              helpLines("500", "Choosing font sets") +
                              "[100]\nGröße und Ort – the home directory\n\nA line with ünïcödé ✓ text.\n";

class TerminalHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name) {
      if (c == '/') c = '-';
    }
    folder_ = std::filesystem::temp_directory_path() / ("qrz-terminal-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "setup.hlp") << kHelpFile;
    log_ = (folder_ / "commands.log").string();
    status_ = (folder_ / "status").string();
  }

  void TearDown() override {
    // Whatever the program wrote to standard error (a sanitizer's report)
    // fails the test, unless the test expects a message there.
    if (tmux_ != nullptr && expectNoErrors_) {
      EXPECT_EQ(contents((folder_ / "stderr").string()), "");
    }
    tmux_.reset();
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }

  // The command line that runs dialog_demo as `run` says. The shell
  // around it notes how it ended (and outlives an interrupt to do so) and
  // keeps what it wrote to standard error, where a sanitizer would report.
  // A person's terminal is taken to be UTF-8 unless the run says otherwise.
  std::string commandFor(const DemoRun& run, const std::string& input = "") const {
    std::string env = "env QRZ_DRIVES=C=" + shellQuoted(folder_.string());
    bool locale = false;
    for (const std::string& each : run.env) {
      env += " " + shellQuoted(each);
      locale = locale || each.rfind("LC_ALL=", 0) == 0;
    }
    if (!locale) env += " LC_ALL=C.UTF-8";
    std::string args;
    for (const std::string& each : run.args) args += " " + shellQuoted(each);
    return "trap : INT; " + env + " " + DIALOG_DEMO + args + " " + shellQuoted(log_) + " " + run.what + " " +
           shellQuoted("C:\\setup.hlp") + input + " 2> " + shellQuoted((folder_ / "stderr").string()) +
           "; echo \"status $?\" > " + shellQuoted(status_);
  }

  void start(const DemoRun& run, const std::string& ready) {
    tmux_ = std::make_unique<TmuxSession>(commandFor(run), run.width, run.height);
    ASSERT_TRUE(tmux_->started());
    ASSERT_TRUE(waitForScreen(ready)) << screen_;
  }
  void start(const DemoRun& run) { start(run, readyText(run.what)); }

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
      if (c != std::string::npos) return {static_cast<int>(r), static_cast<int>(cellsOf(lines[r].substr(0, c)))};
    }
    return {-1, -1};
  }
  // A press and release of the left button at a cell, as an xterm reports it.
  void clickAt(int row, int col) {
    tmux_->sendBytes({0x1b, '[', 'M', 32 + 0, 33 + col, 33 + row});
    tmux_->sendBytes({0x1b, '[', 'M', 32 + 3, 33 + col, 33 + row});
  }

  // One step of a key sequence: a tmux key name, or
  //   "hex:1b5b317e"  bytes as they are
  //   "pause:250"     a person's pause, in milliseconds
  //   "wait:TEXT"     until TEXT is on the screen
  //   "paste:TEXT"    a bracketed paste
  //   "scribble:TEXT" another program writes TEXT to the terminal
  //   "click:TEXT"    a click on the first cell of TEXT on the screen
  void step(const std::string& key) {
    const std::size_t colon = key.find(':');
    const std::string kind = colon == std::string::npos ? "" : key.substr(0, colon);
    const std::string rest = colon == std::string::npos ? "" : key.substr(colon + 1);
    if (kind == "hex") {
      std::vector<int> bytes;
      for (std::size_t i = 0; i + 1 < rest.size(); i += 2) bytes.push_back(std::stoi(rest.substr(i, 2), nullptr, 16));
      tmux_->sendBytes(bytes);
    } else if (kind == "pause") {
      std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(rest)));
    } else if (kind == "wait") {
      ASSERT_TRUE(waitForScreen(rest)) << screen_;
    } else if (kind == "paste") {
      tmux_->paste(rest);
    } else if (kind == "scribble") {
      std::ofstream(tmux_->paneTty()) << rest << std::flush;
    } else if (kind == "click") {
      ASSERT_TRUE(waitForScreen(rest)) << screen_;
      const auto [row, col] = find(rest);
      clickAt(row, col);
    } else {
      tmux_->sendKeys({key});
    }
  }

  std::filesystem::path folder_;
  std::string log_;
  std::string status_;
  std::unique_ptr<TmuxSession> tmux_;
  std::string screen_;
  bool expectNoErrors_ = true;
};

// ---------------------------------------------------------------------------
// Key sequences and what the screen and the procedure show after them.

struct KeyCase {
  const char* name = "";
  DemoRun run{};
  std::vector<std::string> steps{};
  std::vector<std::string> shows{};        // the screen holds these
  std::vector<std::string> hides{};        // and none of these
  std::vector<std::string> styled{};       // the screen with its attributes holds these
  std::vector<std::string> styledHides{};  // and none of these
  std::string logs{};                      // the procedure was told this
  std::string logLacks{};                  // and not this
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

const std::string kDir52 = "c:\\" + std::string(49, 'd');
const std::string kDir53 = "c:\\" + std::string(50, 'd');
const std::string kDir60 = "c:\\quorix\\" + std::string(50, 'e');
const std::string kDir70 = "c:\\quorix\\" + std::string(60, 'f');

const KeyCase kKeyCases[] = {
    // The description box of dialog 500 shows the focus and scrolls with
    // the keys of its scroll bar; a click gives it the focus, though it is
    // no tab stop.
    {.name = "DescriptionBoxScrollsALine",
     .run = {.what = "500"},
     .steps = {"Tab", "Up", "Down"},
     .shows = {"Italian, Portuguese", "Europe:"},
     .hides = {"Fonts for the languages"}},
    {.name = "DescriptionBoxScrollsAPageAndStops",
     .run = {.what = "500"},
     .steps = {"Tab", "Up", "NPage", "NPage", "NPage"},
     .shows = {"About 1.2 MB."},
     .hides = {"English, French"}},
    {.name = "DescriptionBoxGoesToItsTop",
     .run = {.what = "500"},
     .steps = {"Tab", "Up", "End", "wait:About 1.2 MB.", "Home"},
     .shows = {"Fonts for the languages"},
     .hides = {"About 1.2 MB."}},
    {.name = "AClickFocusesTheDescriptionBoxAndDownScrollsIt",
     .run = {.what = "500"},
     .steps = {"click:Fonts for the languages", "Down"},
     .shows = {"Europe:", "Italian, Portuguese"},
     .hides = {"Fonts for the languages"}},
    {.name = "DescriptionBoxFrameShowsTheFocus",
     .run = {.what = "500", .env = {"NO_COLOR=1"}},
     .steps = {"Tab", "Up"},
     .styled = {"\x1b[7m┌───────"}},
    // A disabled control is marked in text on every terminal, dim where
    // there is dim.
    {.name = "DisabledMarkedOnVt100",
     .run = {.what = "600", .env = {"TERM=vt100"}},
     .steps = {"Right", "Right", "Right"},
     .shows = {"(*) Copy", "- - Update"},
     .logs = "command 604 0"},
    {.name = "DisabledMarkedOnVt220",
     .run = {.what = "600", .env = {"TERM=vt220"}},
     .steps = {"Right", "Right", "Right"},
     .shows = {"(*) Copy", "- - Update"}},
    {.name = "DisabledMarkedAndGreyOnXterm",
     .run = {.what = "600", .env = {"TERM=xterm-256color"}},
     .steps = {"Right", "Right", "Right"},
     .shows = {"(*) Copy", "- - Update"},
     .styled = {"\x1b[90m- - Update"}},
    {.name = "DisabledMarkedAndDimWithoutColours",
     .run = {.what = "600", .env = {"TERM=xterm-256color", "NO_COLOR=1"}},
     .steps = {"Right", "Right", "Right"},
     .shows = {"- - Update"},
     .styled = {"\x1b[2m- - Update"}},
    // Alt+Down opens the drop-down list and Alt+Up closes it, however the
    // terminal's entry names the keys.
    {.name = "AltDownOpensOnXterm",
     .run = {.what = "400", .env = {"TERM=xterm-256color"}},
     .steps = {"M-f", "M-Down"},
     .shows = {"Turkish"}},
    {.name = "AltDownOpensOnTmux",
     .run = {.what = "400", .env = {"TERM=tmux-256color"}},
     .steps = {"M-f", "M-Down"},
     .shows = {"Turkish"}},
    {.name = "AltDownOpensOnScreen",
     .run = {.what = "400", .env = {"TERM=screen"}},
     .steps = {"M-f", "M-Down"},
     .shows = {"Turkish"}},
    {.name = "AltDownOpensOnVt220",
     .run = {.what = "400", .env = {"TERM=vt220"}},
     .steps = {"M-f", "M-Down"},
     .shows = {"Turkish"}},
    {.name = "AltUpCloses",
     .run = {.what = "400", .env = {"TERM=xterm-256color"}},
     .steps = {"M-f", "M-Down", "wait:Turkish", "M-Up"},
     .shows = {"[Western European"},
     .hides = {"Turkish"}},
    // The open list scrolls to the chosen entry and highlights it; marks
    // show more entries above and cut entries.
    {.name = "OpenListShowsTheChosenEntry",
     .run = {.what = "400", .env = {"NO_COLOR=1"}},
     .steps = {"M-f", "End", "M-Down"},
     .shows = {"│Cyrillic           ^", "Symbols and Dingba>"},
     .hides = {"Western European", "Central European"},
     .styled = {"\x1b[7mSymbols and Dingba>"}},
    // The help window: F1 opens and closes it, and so does Esc; it takes
    // the keys while it is open: the arrows scroll it, the page keys page
    // through it (with Shift or without, whatever has the focus below) and
    // stop at both ends. Rows 1 to 19 show at 80x24, the last line wraps.
    {.name = "F1OpensTheHelpOfTheDialog",
     .run = {.what = "600"},
     .steps = {"F1"},
     .shows = {"┌─ Choosing the type of setup ─", "Line 01", "Line 19", "PgUp/PgDn scroll, F1 close",
               " Up/Down scroll  PgUp/PgDn page  F1/Esc close help"},
     .hides = {"Line 20", "Help: 600"},
     .logs = "command 110 0"},
    {.name = "F1ClosesTheHelpWindow",
     .run = {.what = "600"},
     .steps = {"F1", "wait:Line 01", "F1"},
     .shows = {"F1 Help"},
     .hides = {"Line 01", "Choosing the type"}},
    {.name = "EscClosesTheHelpWindow",
     .run = {.what = "600"},
     .steps = {"F1", "wait:Line 01", "Escape"},
     .shows = {"F1 Help", "Choose the type of setup, then press OK."},
     .hides = {"Line 01", "Are you sure"}},
    {.name = "TheHelpWindowTakesTheKeys",
     .run = {.what = "600"},
     .steps = {"F1", "wait:Line 01", "Tab", "End", "Down", "M-c", "F1"},
     .shows = {"(*) Personal", "F1 Help"},
     .hides = {"Line 01", "(*) User", "(*) Copy"},
     .logLacks = "command 60"},
    {.name = "DownScrollsTheHelpALine",
     .run = {.what = "600"},
     .steps = {"F1", "Down", "Down"},
     .shows = {"Line 03", "Line 21"},
     .hides = {"Line 02", "Line 22"}},
    {.name = "PgDnPagesThroughTheHelp",
     .run = {.what = "600"},
     .steps = {"F1", "NPage"},
     .shows = {"Line 20", "Line 38"},
     .hides = {"Line 19", "Line 39"}},
    {.name = "PgDnStopsAtTheEndAndPgUpComesBack",
     .run = {.what = "600"},
     .steps = {"F1", "NPage", "NPage", "NPage", "NPage", "PPage"},
     .shows = {"Line 04", "Line 22"},
     .hides = {"Line 03", "Line 23"}},
    {.name = "PgUpStopsAtTheTop",
     .run = {.what = "600"},
     .steps = {"F1", "PPage", "NPage"},
     .shows = {"Line 20"},
     .hides = {"Line 19"}},
    {.name = "EndAndHomeGoToEitherEndOfTheHelp",
     .run = {.what = "600"},
     .steps = {"F1", "End", "wait:Line 40", "Home"},
     .shows = {"Line 01"},
     .hides = {"Line 40"}},
    {.name = "ShiftPgDnPagesTheHelpOverAList",
     .run = {.what = "500"},
     .steps = {"F1", "S-NPage"},
     .shows = {"Line 20 of help 500", "PgUp/PgDn scroll, F1 close"},
     .hides = {"Line 19 of help 500"}},
    {.name = "PgDnPagesTheHelpAndLeavesTheListBelow",
     .run = {.what = "500", .env = {"NO_COLOR=1"}},
     .steps = {"F1", "wait:Line 01", "NPage", "wait:Line 20 of help 500", "F1"},
     .hides = {"Line 20 of help 500"},
     .styled = {"\x1b[7m│[ ] Western European"}},
    // Only the window that takes the keys shows its focus: the dialog
    // behind a box shows its own as an inactive window does.
    {.name = "OnlyTheBoxShowsAFocusWithoutColours",
     .run = {.what = "600", .env = {"NO_COLOR=1"}},
     .steps = {"Escape"},
     .shows = {"Are you sure", "Personal"},
     .styled = {"\x1b[7m<  "},
     .styledHides = {"\x1b[7mPersonal"}},
    {.name = "OnlyTheBoxShowsAFocusInColour",
     .run = {.what = "600", .env = {"TERM=xterm-256color"}},
     .steps = {"Escape"},
     .shows = {"Are you sure", "Personal"},
     .styled = {"\x1b[41m<  "},
     .styledHides = {"\x1b[41mPersonal"}},
    {.name = "TheDialogShowsItsFocusAgainWhenTheBoxCloses",
     .run = {.what = "600", .env = {"NO_COLOR=1"}},
     .steps = {"Escape", "wait:Are you sure", "n"},
     .hides = {"Are you sure"},
     .styled = {"\x1b[7mPersonal"}},
    // Shift with Home, End, Left and Right selects in a field from the
    // caret, as the terminal sends the keys or as the host reads them
    // itself; typing, Backspace and Delete replace or remove the selection.
    {.name = "ShiftEndSelectsAndTypingReplaces",
     .run = {.what = "100", .env = {"TERM=xterm-256color"}},
     .steps = {"Home", "Right", "Right", "Right", "S-End", "x", "Enter"},
     .logs = "text c:\\x\n"},
    {.name = "ShiftEndAsTheHostReadsIt",
     .run = {.what = "100", .env = {"TERM=screen"}},
     .steps = {"Home", "Right", "Right", "Right", "hex:1b5b313b3246", "x", "Enter"},
     .logs = "text c:\\x\n"},
    {.name = "ShiftLeftExtendsFromTheCaretAndBackspaceRemoves",
     .run = {.what = "100", .env = {"TERM=xterm-256color"}},
     .steps = {"End", "S-Left", "S-Left", "BSpace", "Enter"},
     .logs = "text c:\\quor\n"},
    {.name = "ShiftHomeSelectsToTheStartAndDeleteRemoves",
     .run = {.what = "100", .env = {"TERM=vt220"}},
     .steps = {"End", "Left", "S-Home", "DC", "Enter"},
     .logs = "text x\n"},
    {.name = "ShiftRightSelectsAndTheSelectionShows",
     .run = {.what = "100", .env = {"TERM=xterm-256color"}},
     .steps = {"Home", "Right", "Right", "Right", "S-Right", "S-Right", "S-End", "S-Left"},
     .shows = {"[c:\\quorix "},
     .styled = {"\x1b[41mquori"},
     .styledHides = {"\x1b[41mc:", "\x1b[41mquorix"}},
    // Keys the host's own escape reader knows whatever TERM says.
    {.name = "HomeAsCsi1Tilde",
     .run = {.what = "100", .env = {"TERM=xterm-256color"}},
     .steps = {"hex:1b5b317e", "x"},
     .shows = {"[xc:\\quorix "}},
    {.name = "HomeAsCsi7Tilde",
     .run = {.what = "100", .env = {"TERM=xterm-256color"}},
     .steps = {"hex:1b5b377e", "x"},
     .shows = {"[xc:\\quorix "}},
    {.name = "HomeAsCsiH",
     .run = {.what = "100", .env = {"TERM=xterm-256color"}},
     .steps = {"hex:1b5b48", "x"},
     .shows = {"[xc:\\quorix "}},
    {.name = "HomeAsSs3H",
     .run = {.what = "100", .env = {"TERM=vt100"}},
     .steps = {"hex:1b4f48", "x"},
     .shows = {"[xc:\\quorix "}},
    {.name = "HomeAsTmuxSendsIt",
     .run = {.what = "100", .env = {"TERM=xterm-256color"}},
     .steps = {"Home", "x"},
     .shows = {"[xc:\\quorix "}},
    {.name = "EndAsCsi4Tilde",
     .run = {.what = "100", .env = {"TERM=xterm-256color"}},
     .steps = {"hex:1b5b347e", "y"},
     .shows = {"[c:\\quorixy "}},
    {.name = "EndAsCsi8Tilde",
     .run = {.what = "100", .env = {"TERM=xterm-256color"}},
     .steps = {"hex:1b5b387e", "y"},
     .shows = {"[c:\\quorixy "}},
    {.name = "EndAsCsiF",
     .run = {.what = "100", .env = {"TERM=xterm-256color"}},
     .steps = {"hex:1b5b46", "y"},
     .shows = {"[c:\\quorixy "}},
    {.name = "EndAsSs3F",
     .run = {.what = "100", .env = {"TERM=vt100"}},
     .steps = {"hex:1b4f46", "y"},
     .shows = {"[c:\\quorixy "}},
    {.name = "ShiftTabOnVt100",
     .run = {.what = "600", .env = {"TERM=vt100"}},
     .steps = {"hex:1b5b5a", "Space"},
     .shows = {"Line 01"},
     .logs = "command 110 0"},
    {.name = "ShiftTabOnVt220",
     .run = {.what = "600", .env = {"TERM=vt220"}},
     .steps = {"hex:1b5b5a", "Space"},
     .shows = {"Line 01"},
     .logs = "command 110 0"},
    // Edit fields show a text that fits whole and keep the caret's
    // character in view.
    {.name = "ATextThatFillsTheFieldShowsWhole",
     .run = {.what = "100", .env = {}, .args = {"--text", kDir53}},
     .shows = {"[" + kDir53 + "]"}},
    {.name = "AShorterTextShowsWhole",
     .run = {.what = "100", .env = {}, .args = {"--text", kDir52}},
     .shows = {"[" + kDir52 + " ]"}},
    {.name = "TypingOverASelectionShowsWhatIsTyped",
     .run = {.what = "100", .env = {}, .args = {"--text", kDir70}},
     .steps = {"d"},
     .shows = {"[d  "}},
    {.name = "DeletingBackScrollsTheTextBack",
     .run = {.what = "100", .env = {}, .args = {"--text", kDir60}},
     .steps = {"End", "BSpace", "BSpace", "BSpace", "BSpace", "BSpace", "BSpace", "BSpace", "BSpace", "BSpace",
               "BSpace"},
     .shows = {"[" + kDir60.substr(0, 50) + "   ]"}},
    // Esc and then a letter at a person's pace is Alt with the letter;
    // so is a key sent with the eighth bit set.
    {.name = "EscThenALetterIsAlt",
     .run = {.what = "600"},
     .steps = {"Escape", "pause:120", "h"},
     .shows = {"Line 01"},
     .hides = {"Are you sure"},
     .logs = "command 110 0"},
    {.name = "EscAloneAsksToExit",
     .run = {.what = "600"},
     .steps = {"Escape"},
     .shows = {"Are you sure you want to exit Quorix/NT Setup now?"}},
    {.name = "EightBitAltInTheCLocale",
     .run = {.what = "600", .env = {"LC_ALL=C"}},
     .steps = {"hex:e8"},
     .shows = {"Line 01"},
     .logs = "command 110 0"},
    {.name = "ALetterBeyondAsciiIsNoAlt",
     .run = {.what = "600", .env = {"LC_ALL=C.UTF-8"}},
     .steps = {"hex:c3a8", "Tab"},  // "è" is not Alt+H; Tab then moves on to Complete
     .shows = {" Tab next  Space choose  Enter OK"},
     .hides = {"Line 01"},
     .styled = {"\x1b[41mComplete"},
     .logLacks = "command 110"},
    {.name = "EightBitAltInAUtf8Locale",
     .run = {.what = "600", .env = {"LC_ALL=C.UTF-8"}},
     .steps = {"hex:e8"},
     .shows = {"Line 01"},
     .logs = "command 110 0"},
    // Ctrl+L draws the screen again after another program wrote to it.
    {.name = "CtrlLRepaints",
     .run = {.what = "600"},
     .steps = {"scribble:\x1b[3;10HSCRIBBLED-OVER", "wait:SCRIBBLED-OVER", "C-l"},
     .shows = {"Type of Setup"},
     .hides = {"SCRIBBLED"}},
    // A paste enters the field as text up to its line break and presses
    // nothing.
    {.name = "PasteEntersTextAndPressesNothing",
     .run = {.what = "100", .env = {"TERM=xterm-256color"}},
     .steps = {"paste:D:\\Pasted\\Dir\nmore text", "End", "z"},
     .shows = {"[d:\\pasted\\dirz "},
     .hides = {"more text"},
     .logLacks = "command 1 0"},
    {.name = "PasteUnderTmuxsOwnTerm",
     .run = {.what = "100", .env = {"TERM=screen"}},
     .steps = {"paste:D:\\Pasted\\Dir\nmore text", "End", "z"},
     .shows = {"[d:\\pasted\\dirz "},
     .logLacks = "command 1 0"},
    {.name = "PasteThenEnterGivesThePastedText",
     .run = {.what = "100", .env = {"TERM=xterm-256color"}},
     .steps = {"paste:D:\\Pasted\\Dir\nmore text", "wait:d:\\pasted\\dir", "Enter"},
     .logs = "text d:\\pasted\\dir\n"},
    // Help text is UTF-8: as it is in a UTF-8 locale, "?" elsewhere.
    {.name = "Utf8HelpInAUtf8Locale",
     .run = {.what = "100", .env = {"LC_ALL=C.UTF-8"}},
     .steps = {"F1"},
     .shows = {"Größe und Ort – the home directory", "A line with ünïcödé ✓ text."}},
    {.name = "Utf8HelpInTheCLocale",
     .run = {.what = "100", .env = {"LC_ALL=C"}},
     .steps = {"F1"},
     .shows = {"Gr??e und Ort ? the home directory", "A line with ?n?c?d? ? text."}},
    // Group captions leave a line before them; captions keep a cell from
    // the frames.
    {.name = "GroupBoxesFrameTheirButtonsWithRoom",
     .run = {.what = "600"},
     .shows = {"│  ┌─ Type of Setup ────", "┌─ Installation ───", "│ (*) Personal    ( ) Shared │",
               "│ ( ) User        ( ) Copy   │"}},
    // The bottom line names the keys that act here.
    {.name = "KeyLineOfTheSetupTypeDialog",
     .run = {.what = "600"},
     .shows = {" Tab next  Space choose  Enter OK  Esc Cancel  F1 Help"}},
    {.name = "KeyLineFollowsTheFocus",
     .run = {.what = "600"},
     .steps = {"Tab", "Tab"},
     .shows = {" Tab next  Space press  Enter OK  Esc Cancel  F1 Help"}},
    {.name = "KeyLineNamesStart", .run = {.what = "400"}, .shows = {"Enter Start  Esc Cancel  F1 Help"}},
    {.name = "KeyLineOfAnOpenList",
     .run = {.what = "400"},
     .steps = {"M-f", "M-Down"},
     .shows = {" Up/Down choose  Enter close list"}},
    {.name = "KeyLineOfAYesNoBox",
     .run = {.what = "question"},
     .shows = {" Tab next  Space press  Enter Yes"},
     .hides = {"Esc"}},
    // Colours where the terminal has them, reverse video where it has not
    // or NO_COLOR is set.
    {.name = "ColoursOnAColourTerminal",
     .run = {.what = "600", .env = {"TERM=xterm-256color"}},
     .styled = {"\x1b[44m", "\x1b[41mPersonal", "\x1b[34m<    OK     >"},
     .styledHides = {"\x1b[7m"}},
    {.name = "ReverseVideoWithNoColor",
     .run = {.what = "600", .env = {"TERM=xterm-256color", "NO_COLOR=1"}},
     .styled = {"\x1b[7mPersonal", "\x1b[4mS"},
     .styledHides = {"\x1b[44m", "\x1b[41m"}},
    {.name = "ReverseVideoOnVt100",
     .run = {.what = "600", .env = {"TERM=vt100"}},
     .styled = {"\x1b[7mPersonal"},
     .styledHides = {"\x1b[44m"}},
};

class KeyTableTest : public TerminalHostTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyTableTest, ScreenAndProcedureShowWhatTheKeysDid) {
  const KeyCase& c = GetParam();
  start(c.run);
  for (const std::string& key : c.steps) {
    step(key);
    if (HasFatalFailure()) return;
  }
  std::string styledScreen;
  const bool shown = tmux_->waitForScreen(
      [&](const std::string& s) {
        for (const std::string& part : c.shows) {
          if (!has(s, part)) return false;
        }
        for (const std::string& part : c.hides) {
          if (has(s, part)) return false;
        }
        if (c.styled.empty() && c.styledHides.empty()) return true;
        styledScreen = tmux_->capture(true);
        for (const std::string& part : c.styled) {
          if (!has(styledScreen, part)) return false;
        }
        for (const std::string& part : c.styledHides) {
          if (has(styledScreen, part)) return false;
        }
        return true;
      },
      screen_);
  EXPECT_TRUE(shown) << screen_ << styledScreen;
  if (!c.logs.empty()) {
    EXPECT_TRUE(waitForLog(c.logs)) << log();
  }
  if (!c.logLacks.empty()) {
    EXPECT_FALSE(has(log(), c.logLacks)) << log();
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyTableTest, ::testing::ValuesIn(kKeyCases),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// What does not fit a table.

TEST_F(TerminalHostTest, DialogShowsEveryCaptionWholeIn80By24) {
  start({"600", {"NO_COLOR=1"}});
  std::cout << "dialog 600 in 80x24:\n" << screen_;
  for (const char* caption :
       {"Quorix/NT 4.0 - Setup", "Type of Setup", "(*) Personal", "( ) User", "( ) Shared", "( ) Copy", "Installation",
        "(*) Complete", "( ) Update", "OK", "Cancel", "Help", "Choose the type of setup, then press OK."}) {
    EXPECT_TRUE(has(screen_, caption)) << caption;
  }
  const std::vector<std::string> lines = linesOf(screen_);
  EXPECT_LE(lines.size(), 24u);
  for (const std::string& line : lines) EXPECT_LE(cellsOf(line), 80u);
  // Personal has the focus, shown in reverse video; the & letters are underlined.
  const std::string styled = tmux_->capture(true);
  EXPECT_TRUE(has(styled, "\x1b[7mPersonal")) << styled;
  EXPECT_TRUE(has(styled, "\x1b[4mS")) << styled;
}

// The first cell of a screen line that is neither blank nor a frame line.
int firstTextCell(const std::string& line) {
  int cell = 0;
  for (std::size_t i = 0; i < line.size();) {
    if (line[i] == ' ') {
      ++i;
    } else if (line.compare(i, std::string("│").size(), "│") == 0) {
      i += std::string("│").size();
    } else {
      return cell;
    }
    ++cell;
  }
  return -1;
}

TEST_F(TerminalHostTest, TheHelpWindowShowsALongTopicWithItsLineBreaksAndIndentsIn80By24) {
  start({"600"});
  tmux_->sendKeys({"F1"});
  ASSERT_TRUE(waitForScreen("Line 01 of help 600")) << screen_;
  std::cout << "help window in 80x24:\n" << screen_;
  const std::vector<std::string> lines = linesOf(screen_);
  const auto shownLines = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
    return has(line, " of help 600");
  });
  EXPECT_GE(shownLines, 16) << screen_;
  const int left = find("Line 01 of help 600").second;
  EXPECT_EQ(find("Line 05 of help 600").second, left + 4) << screen_;
  EXPECT_EQ(find("Line 06 of help 600").second, left) << screen_;

  tmux_->sendKeys({"End"});  // the last line, wrapped, goes on at its indent
  ASSERT_TRUE(waitForScreen("Line 40 of help 600")) << screen_;
  const auto [row, col] = find("Line 40 of help 600");
  EXPECT_EQ(col, left + 6) << screen_;
  const std::vector<std::string> ended = linesOf(screen_);
  ASSERT_LT(static_cast<std::size_t>(row + 1), ended.size());
  EXPECT_EQ(firstTextCell(ended[static_cast<std::size_t>(row + 1)]), left + 6) << screen_;
  EXPECT_TRUE(has(screen_, "eighty")) << screen_;
}

TEST_F(TerminalHostTest, KeysMoveTheFocusChooseAndPressAsTheDialogManagerDoes) {
  start({"600"});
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
  // Each wait below reads the screen again: one read while the terminal
  // is still being redrawn may show only part of the dialog.
  ASSERT_TRUE(waitForScreenWithout("Are you sure")) << screen_;
  EXPECT_TRUE(waitForScreen("(*) User")) << screen_;

  tmux_->sendKeys({"M-h"});  // Alt+H presses Help: the help window opens over the dialog
  ASSERT_TRUE(waitForScreen("Line 01 of help 600")) << screen_;
  ASSERT_TRUE(waitForLog("command 110 0"));
  tmux_->sendKeys({"Escape"});  // closes the help window, which has the keys
  ASSERT_TRUE(waitForScreenWithout("Line 01 of help 600")) << screen_;
  EXPECT_TRUE(waitForScreen("Choose the type of setup, then press OK.")) << screen_;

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
  start({"600"});
  tmux_->sendKeys({"Enter"});
  ASSERT_TRUE(waitForScreen("Please make sure that you copy to an empty directory.")) << screen_;
  std::cout << "information box in 80x24:\n" << screen_;
  EXPECT_TRUE(has(screen_, "(i)"));
  EXPECT_TRUE(has(screen_, "Quorix/NT 4.0 - Setup"));
  // The box waits for an answer: its keys show, not the busy mark.
  EXPECT_EQ(trimmedRight(linesOf(screen_).back()), " Space press  Enter OK  Esc OK") << screen_;
  ASSERT_TRUE(waitForLog("command 1 0"));
  tmux_->sendKeys({"Enter"});
  ASSERT_TRUE(waitForLog("result 1")) << log();
}

TEST_F(TerminalHostTest, TheBusyMarkShowsOnlyWhileTheProgramWorks) {
  const std::string gate = (folder_ / "gate").string();
  start({"400", {}, {"--gate", gate}});
  tmux_->sendKeys({"Enter"});  // Start: busy until the gate opens
  ASSERT_TRUE(waitForScreen("Please wait...")) << screen_;
  EXPECT_FALSE(has(screen_, "Enter Start"));
  std::ofstream(gate) << "open";
  ASSERT_TRUE(waitForScreen("Available disk space is only 1210Kb.")) << screen_;
  EXPECT_FALSE(has(screen_, "Please wait")) << screen_;
  EXPECT_TRUE(has(screen_, " Tab next  Space press  Enter Abort")) << screen_;
  tmux_->sendKeys({"Right", "Space"});  // Retry
  ASSERT_TRUE(waitForLog("box 4\nresult 1")) << log();
}

TEST_F(TerminalHostTest, TheFocusedDescriptionBoxHasTheCursorOnItsTopLine) {
  start({"500"});
  tmux_->sendKeys({"Tab"});
  ASSERT_TRUE(waitForScreen(" Tab next  Space press  Enter OK")) << screen_;
  EXPECT_FALSE(tmux_->cursor().visible);
  tmux_->sendKeys({"Up"});
  const auto [row, col] = find("Fonts for the languages");
  ASSERT_GE(row, 0) << screen_;
  ASSERT_TRUE(waitUntil([&] {
    const TmuxSession::Cursor cursor = tmux_->cursor();
    return cursor.visible && cursor.row == row && cursor.col == col;
  })) << screen_;
}

TEST_F(TerminalHostTest, MouseClicksFocusAndClick) {
  start({"600"});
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
  start({"600"});
  const auto [row, col] = find("Type of Setup");
  tmux_->resize(100, 30);
  ASSERT_TRUE(tmux_->waitForScreen(
      [&](const std::string& s) {
        screen_ = s;
        const auto [newRow, newCol] = find("Type of Setup");
        return newRow == row + 2 && newCol == col + 10;  // (100 - 80) / 2 across, (29 - 23) / 3 down
      },
      screen_))
      << screen_;
  EXPECT_TRUE(waitForScreen("Choose the type of setup, then press OK.")) << screen_;
}

TEST_F(TerminalHostTest, ATerminalTooSmallShowsOneNoticeAndTheDialogOnceItGrows) {
  start({"600", {}, {}, 40, 12}, "too small");
  EXPECT_TRUE(has(screen_, "needs 61x15")) << screen_;  // the dialog and the bottom line
  EXPECT_TRUE(has(screen_, "has 40x12")) << screen_;
  EXPECT_FALSE(has(screen_, "Type of Setup")) << screen_;
  tmux_->sendKeys({"Enter"});  // what cannot be seen takes no input
  tmux_->resize(60, 16);
  ASSERT_TRUE(waitForScreen("has 60x16")) << screen_;
  tmux_->resize(80, 24);
  ASSERT_TRUE(waitForScreen("Choose the type of setup, then press OK.")) << screen_;
  EXPECT_FALSE(has(screen_, "too small")) << screen_;
  EXPECT_FALSE(has(log(), "command 1 0")) << log();
  const std::vector<std::string> lines = linesOf(screen_);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_TRUE(has(lines[3], "┌───")) << screen_;  // centred again: (23 - 14) / 3 rows down
}

TEST_F(TerminalHostTest, AMessageBoxWrapsAtTheWidthTheScreenAllowsAndBreaksPathsAtBackslashes) {
  const std::string path = "c:\\quorix\\a-rather-long-directory\\with-more-levels\\below-it\\than-fit";
  start({"info", {}, {"--text", "Please specify a full path name for this directory: " + path}, 60, 16},
        "Please specify");
  std::cout << "information box in 60x16:\n" << screen_;
  std::string joined;
  bool brokenAtBackslash = false;
  for (const std::string& line : linesOf(screen_)) {
    EXPECT_LE(cellsOf(line), 60u) << line;
    const std::size_t open = line.find("│  ");
    if (open == std::string::npos) continue;
    std::string inner = line.substr(open + std::string("│  ").size());
    inner = trimmedRight(inner.substr(0, inner.rfind("│")));
    if (has(inner, "c:\\") || has(inner, "-")) brokenAtBackslash = brokenAtBackslash || inner.back() == '\\';
    for (char c : inner) {
      if (c != ' ') joined += c;
    }
  }
  EXPECT_TRUE(has(joined, path)) << screen_;
  EXPECT_TRUE(brokenAtBackslash) << screen_;
}

TEST_F(TerminalHostTest, AMessageBoxIsAsWideAsItsText) {
  start({"info"}, "Please make sure");
  const std::vector<std::string> lines = linesOf(screen_);
  const auto [row, col] = find("Please make sure that you copy to an empty directory.");
  ASSERT_GE(row, 0) << screen_;
  const std::string& line = lines[static_cast<std::size_t>(row)];
  // "│  (i)  Please make ... directory.  │": two cells of margin on each side.
  EXPECT_TRUE(has(line, "│  (i)  Please make sure that you copy to an empty directory.  │")) << screen_;
}

TEST_F(TerminalHostTest, DumbTerminalIsNoTerminal) {
  // The same line on standard error and the same status as without a
  // terminal at all, and nothing drawn.
  expectNoErrors_ = false;
  auto endOf = [&](const DemoRun& run, const std::string& input) {
    std::filesystem::remove(status_);
    tmux_ = std::make_unique<TmuxSession>(commandFor(run, input));
    EXPECT_TRUE(tmux_->started());
    std::string status, errors;
    EXPECT_TRUE(waitForEnd(status, errors));
    return status + errors;
  };
  const std::string noTerminal = endOf({"600"}, " < /dev/null");
  EXPECT_EQ(noTerminal, "status 2\ndialog_demo: no terminal\n");
  EXPECT_EQ(endOf({"600", {"TERM=dumb"}}, ""), noTerminal);
  EXPECT_FALSE(has(tmux_->capture(), "Quorix")) << tmux_->capture();
  EXPECT_EQ(endOf({"600", {"TERM=no-such-terminal"}}, ""), noTerminal);
}

TEST_F(TerminalHostTest, AnInterruptGivesTheTerminalBack) {
  start({"600"});
  tmux_->sendKeys({"C-c"});
  std::string status, errors;
  ASSERT_TRUE(waitForEnd(status, errors));
  EXPECT_EQ(status, "status 130\n");  // ended by SIGINT, after the terminal was given back
  EXPECT_TRUE(waitForScreenWithout("Type of Setup")) << screen_;
}

}  // namespace
}  // namespace qrz::testing

// The second stage asked to stop while it installs: the unpacker it waits
// for is given the signal and waited for, no further step is begun, the
// parts not installed are named, and the program ends by the same signal.
//
// The kit's upqrz.exe is replaced by a script that lists the tags of A, B,
// M and U on disk 1 and of B on disk 2, writes a line to a log for each
// expansion, and then acts as the case says.
#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "support/second_stage.h"
#include "support/started_program.h"

namespace qrz::kittest {
namespace {

namespace fs = std::filesystem;

struct SignalCase {
  const char* name;
  const char* expansion;  // what the stand-in does in an expansion; READY, GOT, $PPID are at hand
  int sentByTheTest;      // sent to setup2 once READY exists; 0 for none
  const char* received;   // what the stand-in recorded in GOT; "" when it records nothing
  int endedBy;            // the signal that ended setup2
  const char* notInstalled;
};

void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.name; }

// An expansion that waits until a signal ends it, and records which one.
constexpr const char* kBlocks =
    "trap 'echo TERM > \"$GOT\"; kill $sleeper; exit 143' TERM\n"
    "trap 'echo HUP > \"$GOT\"; kill $sleeper; exit 129' HUP\n"
    "sleep 20 & sleeper=$!\n"
    ": > \"$READY\"\n"
    "wait $sleeper\n";
// An expansion that asks setup2 to stop, does not stop itself, and ends
// well: the signal comes between two unpacker runs.
constexpr const char* kSignalsItsParent =
    "trap '' TERM\n"
    "kill -TERM $PPID\n"
    ": > \"$READY\"\n";

class Interrupted : public SecondStage, public ::testing::WithParamInterface<SignalCase> {
 protected:
  std::string scratchFile(const std::string& name) const { return scratch.path() + "/" + name; }

  void replaceUnpacker(const std::string& expansion) const {
    const std::string script = drives.host("K:\\upqrz.exe");
    const std::string header = "#!/bin/sh\nREADY='" + scratchFile("ready") + "'\nGOT='" + scratchFile("got") + "'\n";
    const std::string listing =
        "case \"$1 $2\" in\n"
        "  *disk1.qrz\\ -attrlist) printf 'Attribute list:\\n 41 42 4D 55\\n'; exit 0;;\n"
        "  *\\ -attrlist) printf 'Attribute list:\\n 42\\n'; exit 0;;\n"
        "esac\n";
    const std::string logged = "echo \"$@\" >> '" + scratchFile("log") + "'\n";
    platform::testing::writeFile(script, header + listing + logged + expansion + "exit 0\n");
    fs::permissions(script, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
  }

  platform::testing::TempFolder scratch;
};

TEST_P(Interrupted, StopsTheUnpackerAndEndsByTheSignal) {
  const SignalCase& c = GetParam();
  drives.placeKit("K:\\");
  replaceUnpacker(c.expansion);
  personalHandover("K:\\", 'H', "AB", "U", "M");
  const std::string program = drives.host(placeSecondStage("C:\\quorix\\user"));
  StartedProgram setup2(program, kPersonalArguments, scratchFile("output"));
  ASSERT_TRUE(waitForFile(scratchFile("ready")));
  if (c.sentByTheTest != 0) ::kill(setup2.pid(), c.sentByTheTest);
  const int status = setup2.wait();
  const std::string output = platform::testing::readFile(scratchFile("output")).value_or("");
  ASSERT_TRUE(WIFSIGNALED(status)) << status << "\n" << output;
  EXPECT_EQ(WTERMSIG(status), c.endedBy) << output;
  const std::string received = *c.received != '\0' ? std::string(c.received) + "\n" : "";
  EXPECT_EQ(platform::testing::readFile(scratchFile("got")).value_or(""), received);
  // One expansion was started, and none after the signal.
  const std::string log = platform::testing::readFile(scratchFile("log")).value_or("");
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
  EXPECT_TRUE(contains(output, std::string("setup2: interrupted by ") + (c.endedBy == SIGHUP ? "SIGHUP" : "SIGTERM")))
      << output;
  EXPECT_TRUE(contains(output, std::string("setup2: not installed: ") + c.notInstalled)) << output;
  EXPECT_FALSE(contains(output, "Installed:")) << output;
  EXPECT_FALSE(contains(output, "is complete")) << output;
  EXPECT_FALSE(drives.exists("C:\\quorix\\install.ini.lock"));
}

INSTANTIATE_TEST_SUITE_P(
    Signals, Interrupted,
    ::testing::Values(SignalCase{"TermWhileUpqrzRuns", kBlocks, SIGTERM, "TERM", SIGTERM,
                                 "component program (A), component library (B), component profile (U)"},
                      SignalCase{"HangupWhileUpqrzRuns", kBlocks, SIGHUP, "HUP", SIGHUP,
                                 "component program (A), component library (B)"},
                      SignalCase{"TermBetweenTwoUpqrzRuns", kSignalsItsParent, 0, "", SIGTERM,
                                 "component library (B), component profile (U), font set misc (M)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qrz::kittest

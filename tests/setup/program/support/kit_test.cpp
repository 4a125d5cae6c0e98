/*
 * Builds the surroundings setup sees in a test from a temporary folder, environment variables and
 * replaced hooks. The constructor lays out the drive folders, points the settings at them and
 * installs the scripted host; the destructor reports the host's failures and undoes the
 * installation. In between, kit files are written under drive paths, which hostPath maps into the
 * folder. The program path, administrator status and noted lines are shared by the whole process,
 * so the constructor sets them afresh.
 */
#include "support/kit_test.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "dialog/dialog_host.h"
#include "dialog/window_class.h"
#include "problem_lines.h"
#include "registry_lookup.h"
#include "run_flow.h"
#include "session/setup_session.h"
#include "wizard.h"

namespace qrz::testing {

namespace {

namespace fs = std::filesystem;

// Kept outside the fixture because testModuleFileName is installed as a plain function and has no
// fixture to ask.
std::string& programPath() {
  static std::string path;
  return path;
}

bool& administrator() {
  static bool value = false;
  return value;
}

// Answers as GetModuleFileName does, with the capacity itself as the sign of a cut path.
// C:\KIT\SETUP.EXE has 16 characters: a capacity of 17 holds it whole and returns 16, while a
// capacity of 16 gets 15 characters and the terminator and also returns 16, so a caller must
// compare the result with its capacity.
std::uint32_t testModuleFileName(char* buffer, std::uint32_t capacity) {
  const std::string& path = programPath();
  if (path.empty()) {
    if (capacity > 0) buffer[0] = '\0';
    return 0;
  }
  const std::size_t length = std::min<std::size_t>(path.size(), capacity - 1);
  path.copy(buffer, length);
  buffer[length] = '\0';
  return path.size() < capacity ? static_cast<std::uint32_t>(length) : capacity;
}

bool testAdministrator() { return administrator(); }

std::vector<std::string>& notedLines() {
  static std::vector<std::string> lines;
  return lines;
}

void noteLine(const std::string& line) { notedLines().push_back(line); }

// Backslashes and quotes get a backslash in front, so C:\qrz is written as C:\\qrz inside a
// REGEDIT4 string.
std::string registryEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out;
}

void setEnvironment(const char* name, const std::string& value) { ::setenv(name, value.c_str(), 1); }

}  // namespace

std::string secondStageStubPath() { return SECOND_STAGE_STUB; }

KitTest::KitTest() {
  const std::string root = folder.path();
  for (const char* drive : {"a", "c", "d", "e", "r", "config/quorix"}) fs::create_directories(root + "/" + drive);
  setEnvironment("QRZ_DRIVES", "A=" + root + "/a:removable,C=" + root + "/c:fixed,D=" + root + "/d:remote,E=" +
                                   root + "/e:cdrom,R=" + root + "/r:ramdisk");
  setEnvironment("XDG_CONFIG_HOME", root + "/config");
  setEnvironment("QRZ_REGISTRY_MACHINE", root + "/machine.reg");
  setEnvironment("QRZ_WINDIR", "C:\\WINDOWS");
  setEnvironment("QRZ_TEST_SECOND_STAGE_RECORD", hostPath(recordDrivePath_));
  std::error_code error;
  savedWorkingFolder_ = fs::current_path(error).string();
  // The session is reset only after the settings above are in place, and starts each test without
  // the last one's choices.
  resetSession();
  setDialogHost(&host);
  setProgramPath("C:\\KIT\\SETUP.EXE");
  setAdministrator(false);
  setModuleFileNameSource(testModuleFileName);
  setAdministratorTest(testAdministrator);
  notedLines().clear();
  setProblemSink(noteLine);
}

// The host's failures are read first, and the hooks dropped, while the members still exist: host
// and folder are destroyed after this body. The variables are unset, not put back to what they
// held before the test.
KitTest::~KitTest() {
  for (const std::string& failure : host.failures()) ADD_FAILURE() << "scripted host: " << failure;
  setDialogHost(nullptr);
  setWizardDialogs(nullptr);
  setModuleFileNameSource(nullptr);
  setAdministratorTest(nullptr);
  setProblemSink(nullptr);
  resetSession();
  std::error_code error;
  fs::current_path(savedWorkingFolder_, error);
  for (const char* name : {"QRZ_DRIVES", "XDG_CONFIG_HOME", "QRZ_REGISTRY_MACHINE", "QRZ_WINDIR",
                           "QRZ_TEST_SECOND_STAGE_RECORD"}) {
    ::unsetenv(name);
  }
}

// The drive letter is lowered, the colon skipped and each backslash turned round: C:\KIT\a becomes
// c/KIT/a below the folder, and C: alone becomes c. The case of the rest is kept.
std::string KitTest::hostPath(const std::string& drivePath) const {
  std::string path = folder.path() + "/" + static_cast<char>(std::tolower(static_cast<unsigned char>(drivePath[0])));
  for (std::size_t i = 2; i < drivePath.size(); ++i) path += drivePath[i] == '\\' ? '/' : drivePath[i];
  return path;
}

bool KitTest::exists(const std::string& drivePath) const { return fs::exists(hostPath(drivePath)); }

bool KitTest::isDirectory(const std::string& drivePath) const { return fs::is_directory(hostPath(drivePath)); }

void KitTest::writeKitFile(const std::string& drivePath, const std::string& bytes) const {
  const fs::path path = hostPath(drivePath);
  fs::create_directories(path.parent_path());
  writeFile(path.string(), bytes);
}

void KitTest::makeDirectory(const std::string& drivePath) const { fs::create_directories(hostPath(drivePath)); }

void KitTest::makeKit(const std::string& kitDir, const ScriptText& script) {
  const std::string dir = kitDir.back() == '\\' ? kitDir : kitDir + "\\";
  writeKitFile(dir + "install.ins", script.text());
  writeKitFile(dir + "setup.hlp", "[contents]\nContents of the help\n[600]\nSetup type\n");
  writeKitFile(dir + "setup.exe", "stand-in for the front-end\n");
  fs::copy_file(secondStageStubPath(), hostPath(dir + "setup2.exe"), fs::copy_options::overwrite_existing);
  setProgramPath(dir + "SETUP.EXE");
}

void KitTest::setProgramPath(const std::string& drivePath) { programPath() = drivePath; }

void KitTest::setAdministrator(bool value) { administrator() = value; }

// Takes a host path, not a drive path, and writes each value's data as given, so a string must
// arrive already quoted and escaped.
void KitTest::registryFile(const std::string& file, const std::string& branch,
                           const std::map<std::string, std::string>& lines) const {
  std::string text = "REGEDIT4\r\n\r\n[" + branch + "\\Software\\Quorix\\NT]\r\n";
  for (const auto& [name, data] : lines) text += "\"" + name + "\"=" + data + "\r\n";
  writeFile(file, text);
}

void KitTest::userRegistry(const std::map<std::string, std::string>& values) const {
  std::map<std::string, std::string> lines;
  for (const auto& [name, value] : values) lines[name] = "\"" + registryEscaped(value) + "\"";
  registryFile(folder.path() + "/config/quorix/registry.reg", "HKEY_CURRENT_USER", lines);
}

// Goes to the file that the constructor named in QRZ_REGISTRY_MACHINE; until this is called the
// fixture leaves that file unwritten.
void KitTest::defaultUserRegistry(const std::map<std::string, std::string>& values) const {
  std::map<std::string, std::string> lines;
  for (const auto& [name, value] : values) lines[name] = "\"" + registryEscaped(value) + "\"";
  registryFile(folder.path() + "/machine.reg", "HKEY_USERS\\.DEFAULT", lines);
}

int KitTest::runProgram() { return setupEntry(programInstance(), &outcome); }

// Looks for the record every 20 ms and gives up with nullopt after 20 seconds, since the second
// stage writes it in its own time.
std::optional<SecondStageRecord> KitTest::waitForSecondStage() const {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  std::optional<std::string> text;
  while (!(text = fileText(recordDrivePath_))) {
    if (std::chrono::steady_clock::now() > limit) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  SecondStageRecord record;
  std::istringstream in(*text);
  for (std::string line; std::getline(in, line);) {
    // A match at position 0 means the line begins with the word; substr(4) then drops the word and
    // its blank, so an empty argument still counts as one.
    if (line.rfind("arg ", 0) == 0) record.arguments.push_back(line.substr(4));
    if (line.rfind("cwd ", 0) == 0) record.workingFolder = line.substr(4);
  }
  return record;
}

const std::vector<std::string>& KitTest::problemLines() { return notedLines(); }

std::vector<std::string> KitTest::messageTexts() const {
  std::vector<std::string> texts;
  for (const MessageRecord& message : host.messages()) texts.push_back(message.text);
  return texts;
}

}  // namespace qrz::testing

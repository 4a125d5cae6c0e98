#include "version_check.h"

#include <charconv>
#include <cmath>
#include <string>

#include "dialog/win_calls.h"
#include "platform/file_services.h"
#include "problem_lines.h"
#include "session/setup_session.h"
#include "setupdlg.h"
#include "shared_ops/dialog_ops.h"

namespace qrz {

namespace {

using VersionKey = FixedText<16>;  // the LABEL value: up to 15 characters

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::size_t digitsFrom(std::string_view text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && isDigit(text[end])) ++end;
  return end - at;
}

// The length of the longest decimal number at the start of `text` (after
// its sign): digits with an optional point and fraction, or a point and
// digits, then an exponent if one with digits follows; 0 for none.
std::size_t decimalLength(std::string_view text) {
  std::size_t at = digitsFrom(text, 0);
  const bool whole = at > 0;
  if (at < text.size() && text[at] == '.') {
    const std::size_t fraction = digitsFrom(text, at + 1);
    if (!whole && fraction == 0) return 0;
    at += 1 + fraction;
  } else if (!whole) {
    return 0;
  }
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    std::size_t exponent = at + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    const std::size_t digits = digitsFrom(text, exponent);
    if (digits > 0) at = exponent + digits;
  }
  return at;
}

// The kit's value of `key`; false (with a line naming it) when it is
// missing, empty or longer than `destination` holds: a cut version could
// let a wrong update through.
template <std::size_t N>
bool readKitValue(const char* section, const char* key, FixedText<N>& destination) {
  ScriptValue value;
  const std::size_t length = readScriptValue(section, key, value);
  destination.assign(length <= destination.maxLength ? value.view() : std::string_view());
  if (length != 0 && length <= destination.maxLength) return true;
  noteProblem(std::string(session().scriptPathBuffer.c_str()) + ": [" + section + "] " + key +
              " is missing or longer than " + std::to_string(destination.maxLength) + " characters");
  return false;
}

// LABEL, the kit's version under it and BASE. Without them nothing can be
// compared, and the person could not go on without knowing why: one box
// says so.
bool readKitVersions(VersionKey& versionKey) {
  SetupSession& s = session();
  if (readKitValue("setup", "LABEL", versionKey) && readKitValue("version", versionKey.c_str(), s.kitVersion) &&
      readKitValue("version", "BASE", s.baseVersion)) {
    return true;
  }
  s.scratchText.format("The version information of the %s setup disks is missing or invalid.", s.productName.c_str());
  showMessage(nullptr, s.scratchText.c_str());
  return false;
}

// The version the home directory's install.ini records under `versionKey`;
// a value longer than the field is reported as unreadable, never cut.
bool readInstalledVersion(const VersionKey& versionKey) {
  SetupSession& s = session();
  ScriptValue value;
  const std::size_t length = readInstallIniValue("version", versionKey.c_str(), value);
  if (length == 0) return false;
  if (length > s.installedVersion.maxLength) {
    s.installedVersion.clear();
    reportReadError("version", versionKey.c_str());
    return false;
  }
  s.installedVersion.assign(value.view());
  return true;
}

void showStringResource(UINT id) {
  char text[256] = {};
  LoadString(session().instance, id, text, sizeof text);
  showMessage(nullptr, text);
}

// 2000, formatted with the product and the base version, then 2001.
void showBaseNotInstalled() {
  SetupSession& s = session();
  char pattern[128] = {};
  char advice[128] = {};
  LoadString(s.instance, IDS_BASENOTINSTALLED, pattern, sizeof pattern);
  LoadString(s.instance, IDS_DOCOMPLETE, advice, sizeof advice);
  FixedText<256> message;
  message.format(pattern, s.productName.c_str(), s.baseVersion.c_str());
  message.append(advice);
  showMessage(nullptr, message.c_str());
}

}  // namespace

double versionNumber(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && isSpace(text[at])) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  const std::string_view number = text.substr(at, decimalLength(text.substr(at)));
  if (number.empty()) return 0;
  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  (void)end;
  // Out of range: too large gives infinity, too small 0, as strtod does.
  if (error == std::errc::result_out_of_range) {
    const std::size_t e = number.find_first_of("eE");
    value = e != std::string_view::npos && number[e + 1] == '-' ? 0.0 : HUGE_VAL;
  }
  return negative ? -value : value;
}

bool checkVersionCompatibility() {
  SetupSession& s = session();
  VersionKey versionKey;
  if (!readKitVersions(versionKey)) return false;
  if (s.isUpdate != 1 && s.setupType != SetupType::User) return true;
  if (!fileExists(s.homeIniPath.c_str())) {
    s.scratchText.format("%s has not been installed in the specified directory!", s.productName.c_str());
    showMessage(nullptr, s.scratchText.c_str());
    return false;
  }
  if (!readInstalledVersion(versionKey)) return false;
  const double kit = versionNumber(s.kitVersion.view());
  const double installed = versionNumber(s.installedVersion.view());
  const double base = versionNumber(s.baseVersion.view());
  if (kit > installed) {
    s.copyScriptToHome = 0;
    if (s.installsHome == 0) {
      showStringResource(IDS_SHAREDFIRST);
      return false;
    }
    if (base > installed) {
      showBaseNotInstalled();
      return false;
    }
    s.copyScriptToHome = 1;
    return true;
  }
  if (kit < installed && s.isUpdate == 1) {
    showStringResource(IDS_OLDERVERSION);
    return false;
  }
  return true;
}

bool fileExists(const char* path) { return path != nullptr && platform::fileExists(path); }

void reportReadError(const char* section, const char* key) {
  SetupSession& s = session();
  s.scratchText.format("Error in reading: %s\r\nSection: %s\r\nKey: %s", s.homeIniPath.c_str(), section, key);
  showMessage(nullptr, s.scratchText.c_str());
}

std::size_t readInstallIniValue(const char* section, const char* key, ScriptValue& destination) {
  const std::size_t length = readProfileValue(session().homeIniPath.c_str(), section, key, destination);
  if (length == 0) reportReadError(section, key);
  return length;
}

std::size_t readInstallIniKey(const char* key, ScriptValue& destination) {
  return readInstallIniValue("INSTALL", key, destination);
}

}  // namespace qrz

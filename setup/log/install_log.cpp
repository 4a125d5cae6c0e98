#include "log/install_log.h"

#include <cstdio>
#include <ctime>
#include <vector>

#include "log/standard_error.h"

namespace qrz {

namespace {

struct Log {
  std::FILE* file = nullptr;
  bool ownsFile = false;
  bool failed = false;  // a line could not be written
};

Log& theLog() {
  static Log log;
  return log;
}

// How far local time is ahead of UTC, in seconds, from the two readings
// of the same moment (the C library's own "%z" is not ISO 8601 everywhere).
long utcOffset(const std::tm& local, const std::tm& utc) {
  const int days = local.tm_year != utc.tm_year ? (local.tm_year > utc.tm_year ? 1 : -1) : local.tm_yday - utc.tm_yday;
  return ((days * 24L + local.tm_hour - utc.tm_hour) * 60 + local.tm_min - utc.tm_min) * 60 + local.tm_sec - utc.tm_sec;
}

// Local time as 2026-12-20T14:03:05+01:00.
std::string timestamp() {
  const std::time_t now = std::time(nullptr);
  const std::tm* localReading = std::localtime(&now);
  if (localReading == nullptr) return "?";
  const std::tm local = *localReading;
  const std::tm* utcReading = std::gmtime(&now);
  if (utcReading == nullptr) return "?";
  const long offset = utcOffset(local, *utcReading);
  char text[40] = {};
  if (std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local) == 0) return "?";
  const long minutes = (offset < 0 ? -offset : offset) / 60;
  char zone[8] = {};
  std::snprintf(zone, sizeof zone, "%c%02ld:%02ld", offset < 0 ? '-' : '+', minutes / 60 % 100, minutes % 60);
  return std::string(text) + zone;
}

void markLost() { theLog().failed = true; }

// A log on standard error waits with the problem lines while the terminal
// host holds the screen, so that its lines keep their order with them.
void writeLine(const std::string& line) {
  Log& log = theLog();
  if (log.file == nullptr) return;
  if (log.file == stderr) return writeErrorLine(line, markLost);
  if (!putLine(log.file, line)) log.failed = true;
}

}  // namespace

bool openInstallLog(const std::string& path) {
  closeInstallLog();
  Log& log = theLog();
  if (path == "-") {
    log.file = stderr;
    log.ownsFile = false;
    return true;
  }
  // Binary, so the lines end as they do on every system.
  log.file = std::fopen(path.c_str(), "wb");
  log.ownsFile = log.file != nullptr;
  return log.file != nullptr;
}

bool closeInstallLog() {
  Log& log = theLog();
  bool written = !log.failed;
  if (log.ownsFile && log.file != nullptr && std::fclose(log.file) != 0) written = false;
  log = {};
  return written;
}

bool installLogFailed() { return theLog().failed; }

bool installLogOpen() { return theLog().file != nullptr; }

void logEvent(std::string_view event, const std::vector<LogField>& fields) {
  if (!installLogOpen()) return;
  std::string line = timestamp() + " " + std::string(event);
  for (const LogField& field : fields) line += " " + field.name + "=" + field.value;
  writeLine(line);
}

void logEvent(std::string_view event, std::initializer_list<LogField> fields) {
  logEvent(event, std::vector<LogField>(fields));
}

std::string logText(std::string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Unsigned, so that bytes from 0x80 up, as in UTF-8 text, aren't taken for control characters
    // and pass unchanged.
    const auto c = static_cast<unsigned char>(text[i]);
    // CR LF becomes a single \n; a CR alone falls through to the control branch and shows as \x0D.
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      out += "\\n";
      ++i;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

const char* logResult(bool succeeded) { return succeeded ? "ok" : "failed"; }

}  // namespace qrz

// The installation log: one line per event of a setup run, for a person or
// a script to read afterwards.
//
//   2026-12-20T14:03:05+01:00 profile file="c:\qrz\install.ini" section="INSTALL" key="DOVECTOR" value="XY" result=ok
//
// A line is the local time in ISO 8601, a blank, the event's name, then
// its fields as name=value separated by blanks. Texts are in double quotes,
// with \" for a quote, \\ for a backslash, \n for CR LF (and for a line end
// of its own) and \xHH for any other control byte; numbers and words
// (ok, failed, yes, no) stand without quotes. The README lists the events.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace qrz {

// Opens the log: a file (created or emptied), or "-" for standard error.
// false when the file cannot be opened.
bool openInstallLog(const std::string& path);
// Closes the log; false when a line of it could not be written (a full
// disk), so that the run can report that its log is incomplete.
bool closeInstallLog();
bool installLogOpen();
// A line has been lost already.
bool installLogFailed();

struct LogField {
  std::string name;
  std::string value;  // already in its log form: logText() or a plain word
};

// Writes one line when the log is open.
void logEvent(std::string_view event, std::initializer_list<LogField> fields = {});
void logEvent(std::string_view event, const std::vector<LogField>& fields);

// A text in its log form, quoted and escaped.
std::string logText(std::string_view text);
// "ok" or "failed".
const char* logResult(bool succeeded);

}  // namespace qrz

// An install.ins (or install.ini) text built section by section, so a test
// states only what differs from the standard kit.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace qrz::testing {

class ScriptText {
 public:
  // Sets a key (adding the section and key when missing, in order).
  ScriptText& set(const std::string& section, const std::string& key, const std::string& value);
  // Removes a key, or with an empty key the whole section.
  ScriptText& remove(const std::string& section, const std::string& key = "");
  // Lines of the file, each ended by CR LF.
  std::string text() const;

 private:
  struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> keys;
  };
  Section& section(const std::string& name);
  std::vector<Section> sections_;
};

// The kit most tests start from: Quorix/NT 4.0 (version key QRZVERSION, base
// 3.0), PROTO c:\qrz, RegPath Software\Quorix\NT, g1 usr, g2 bin, g3 fonts,
// three disks, the misc font set (letter M) and f1, f2, f3 (A, B, C; 100,
// 200 and 300 Kb), [server] s1=300X s2=50Y, [USER] u1=20U u2=10V.
ScriptText standardScript();

}  // namespace qrz::testing

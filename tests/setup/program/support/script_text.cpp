/*
 * Keeps sections and their keys as ordered lists, so that the text comes out in the order in which
 * they were first set. Calls to set and remove return the object and can be chained, and text()
 * writes the result at the end.
 */
#include "support/script_text.h"

#include <algorithm>

namespace qrz::testing {

// Names are compared with their case. The reference holds only until another section is added,
// which may move the list.
ScriptText::Section& ScriptText::section(const std::string& name) {
  for (Section& each : sections_) {
    if (each.name == name) return each;
  }
  sections_.push_back({name, {}});
  return sections_.back();
}

// A key already there keeps its place and only its value changes: setting NDISKS to 5 in the
// standard script leaves it the third line of [setup].
ScriptText& ScriptText::set(const std::string& sectionName, const std::string& key, const std::string& value) {
  Section& target = section(sectionName);
  for (auto& entry : target.keys) {
    if (entry.first == key) {
      entry.second = value;
      return *this;
    }
  }
  target.keys.emplace_back(key, value);
  return *this;
}

ScriptText& ScriptText::remove(const std::string& sectionName, const std::string& key) {
  if (key.empty()) {
    std::erase_if(sections_, [&](const Section& s) { return s.name == sectionName; });
    return *this;
  }
  Section& target = section(sectionName);
  // Taking out a section's last key leaves its heading in the text; only an empty key drops the
  // heading too.
  std::erase_if(target.keys, [&](const auto& entry) { return entry.first == key; });
  return *this;
}

std::string ScriptText::text() const {
  std::string out;
  for (const Section& each : sections_) {
    out += "[" + each.name + "]\r\n";
    for (const auto& [key, value] : each.keys) out += key + "=" + value + "\r\n";
  }
  return out;
}

// Names recur between sections: LABEL holds QRZVERSION, which is a key of [version], and each key
// of [FONTS] has a section of its own. A test that changes one side should look at the other.
ScriptText standardScript() {
  ScriptText script;
  script.set("setup", "NAME", "Quorix/NT")
      .set("setup", "PROTO", "c:\\qrz")
      .set("setup", "NDISKS", "3")
      .set("setup", "LABEL", "QRZVERSION")
      .set("version", "setup", "4.0")
      .set("version", "QRZVERSION", "4.0")
      .set("version", "BASE", "3.0")
      .set("RegDB", "RegPath", "Software\\Quorix\\NT")
      .set("DIRECTORIES", "g1", "usr")
      .set("DIRECTORIES", "g2", "bin")
      .set("DIRECTORIES", "g3", "fonts")
      .set("FONTS", "misc", "50M")
      .set("FONTS", "f1", "100A")
      .set("FONTS", "f2", "200B")
      .set("FONTS", "f3", "300C")
      .set("misc", "L1", "Miscellaneous fonts")
      .set("f1", "L1", "Standard fonts")
      .set("f1", "NLINES", "2")
      .set("f1", "L2", "100 dpi")
      .set("f2", "L1", "Print fonts")
      .set("f3", "L1", "Display fonts")
      .set("server", "s1", "300X")
      .set("server", "s2", "50Y")
      .set("USER", "u1", "20U")
      .set("USER", "u2", "10V");
  return script;
}

}  // namespace qrz::testing

// What a kit's author writes, read and checked before anything is packed:
//
//   SOURCE/install.ins   the script; a component's value is its letter alone
//                        ("program=A", the size is computed) or a size in Kb
//                        and the letter ("program=12A")
//   SOURCE/setup.hlp     the help file
//   SOURCE/<key>/        one folder per key of [server], [USER] and [FONTS]
//                        (misc too): the members of that letter; no folders
//                        below it
//
// Other folders (answer files, notes) are no part of the kit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "archive_writer.h"
#include "script_parts.h"

namespace qrz::kit {

struct SourceFile {
  std::string name;  // the member's name
  std::string path;  // the host path it is read from
  std::uint64_t size = 0;
  pk::DosStamp stamp;  // its modification time, in local time
};

struct SourcePart {
  ScriptPart script;
  std::vector<SourceFile> files;  // in byte order of their names
  std::uint64_t filesKb = 0;      // each file rounded up to whole Kb
};

struct KitSource {
  std::string script;  // install.ins as the author wrote it
  std::string helpPath;
  std::vector<SourcePart> parts;  // in the order of the script
};

struct SourceReading {
  KitSource source;
  std::vector<std::string> refusals;  // one line each; none when it can be packed
};

SourceReading readKitSource(const std::string& sourceDir);

// The path of `name` in `folder` as a message shows it.
std::string shownPath(const std::string& folder, const std::string& name);

}  // namespace qrz::kit

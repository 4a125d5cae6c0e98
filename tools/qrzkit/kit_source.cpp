/*
 * Reads the author's source folder and collects every refusal it meets, so that one run shows them
 * together; only an unreadable install.ins ends the reading early. Each part of the script has its
 * value checked, its files read and its size compared, in that order. The letters and the
 * installed names are compared last, because those checks need all parts at once. The result is
 * fit for packing only while `refusals` is empty.
 */
#include "kit_source.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>

#include "host_files.h"
#include "member_name.h"

namespace qrz::kit {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kMaxMemberSize = 0xFFFFFFFFu;  // the size field's reach

// The part's folder: the key's name, or the one name that differs from it
// only in letter case, as a DOS author's folders may be spelled.
std::optional<std::string> partFolder(const std::string& sourceDir, const std::string& key) {
  const std::string exact = shownPath(sourceDir, key);
  std::error_code error;
  // A folder spelled exactly like the key wins outright, whatever other spellings lie beside it.
  if (fs::is_directory(exact, error)) return key;
  std::optional<std::string> found;
  for (const fs::directory_entry& entry : fs::directory_iterator(sourceDir, error)) {
    const std::string name = entry.path().filename().string();
    if (foldedName(name) == foldedName(key) && entry.is_directory(error)) {
      // Two candidates leave the choice open, so neither is taken: for the key "program", folders
      // "Program" and "PROGRAM" give the same result as no folder.
      if (found) return std::nullopt;
      found = name;
    }
  }
  return found;
}

// Only this check reports a malformed value. checkSize() and checkLetters() pass such a part over,
// since its size and letter mean nothing, while its files are still read and checked.
void checkValue(const SourcePart& part, std::vector<std::string>& refusals) {
  if (!part.script.wellFormed) {
    refusals.push_back(partName(part.script) + "=" + part.script.value +
                       ": the value is the letter alone (A), or a size in Kb and the letter (12A)");
  }
}

// One entry of a part's folder; a refusal unless it is a member.
std::string readMember(const fs::directory_entry& entry, const std::string& shown, SourceFile& file) {
  // Fills `file` completely only when the returned text is empty; after a refusal the name may
  // already be set, so the caller must drop it.
  struct stat info {};
  // stat() follows symbolic links, so a link to a regular file counts as that file, with the
  // target's size and time but the link's own name.
  if (::stat(entry.path().c_str(), &info) != 0) return shown + ": " + std::strerror(errno);
  if (S_ISDIR(info.st_mode)) return shown + " is a folder: a part's folder holds only files";
  if (!S_ISREG(info.st_mode)) return shown + " is no regular file";
  file.name = entry.path().filename().string();
  if (const std::string fault = memberNameFault(file.name); !fault.empty()) return shown + ": " + fault;
  if (static_cast<std::uint64_t>(info.st_size) > kMaxMemberSize) return shown + " is larger than 4 GiB - 1 bytes";
  const std::optional<pk::DosStamp> stamp = pk::dosStampFromHostTime(info.st_mtime);
  if (!stamp) return shown + ": its modification time lies before 1980 or after 2107, outside a DOS date";
  file.path = entry.path().string();
  file.size = static_cast<std::uint64_t>(info.st_size);
  file.stamp = *stamp;
  return {};
}

// Goes on after a refused entry so that each bad file gets its own line. A missing folder ends the
// work here, with `files` empty and `filesKb` 0.
void readPartFiles(const std::string& sourceDir, SourcePart& part, std::vector<std::string>& refusals) {
  const std::optional<std::string> folder = partFolder(sourceDir, part.script.key);
  if (!folder) {
    refusals.push_back(partName(part.script) + ": there is no folder " + shownPath(sourceDir, part.script.key) +
                       " with its files");
    return;
  }
  const std::string folderPath = shownPath(sourceDir, *folder);
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folderPath, error)) {
    SourceFile file;
    const std::string refusal = readMember(entry, shownPath(folderPath, entry.path().filename().string()), file);
    if (!refusal.empty()) {
      refusals.push_back(refusal);
    } else {
      part.files.push_back(file);
    }
  }
  if (error) refusals.push_back("cannot read the folder " + folderPath + ": " + error.message());
  // Directory order differs between file systems; sorting gives the same source the same member
  // order everywhere. The comparison is by bytes, so "Z.TXT" comes before "a.txt".
  std::sort(part.files.begin(), part.files.end(),
            [](const SourceFile& a, const SourceFile& b) { return a.name < b.name; });
  // checkSize() compares against this sum, so it must be complete before that call. Each file is
  // rounded up by itself: three files of 1 byte count as 3 Kb.
  for (const SourceFile& file : part.files) part.filesKb += wholeKb(file.size);
  // A folder that could not be read has its own refusal above and is not also called empty.
  if (part.files.empty() && !error) refusals.push_back(partName(part.script) + ": " + folderPath + " holds no files");
}

void checkSize(const SourcePart& part, std::vector<std::string>& refusals) {
  // A given size may exceed what the files take but not fall short of it: with "12A", files of 12
  // Kb pass and files of 13 Kb are refused. A letter without a size has nothing to compare.
  if (!part.script.wellFormed || !part.script.sizeKb || *part.script.sizeKb >= part.filesKb) return;
  refusals.push_back(partName(part.script) + "=" + part.script.value + ": its files take " +
                     std::to_string(part.filesKb) + " Kb, more than the " + std::to_string(*part.script.sizeKb) +
                     " Kb given (give the letter alone to have the size computed)");
}

// A letter is the members' attribute tag: two parts of one letter could not
// be told apart on the disks.
void checkLetters(const std::vector<SourcePart>& parts, std::vector<std::string>& refusals) {
  // The pointers lead into `parts`, which must not change while the map lives.
  std::map<char, const ScriptPart*> seen;
  for (const SourcePart& part : parts) {
    if (!part.script.wellFormed) continue;
    // emplace() keeps the first part of a letter, so with three parts of one letter the second and
    // the third are each refused against the first.
    const auto [at, fresh] = seen.emplace(part.script.letter, &part.script);
    if (!fresh) {
      refusals.push_back(partName(part.script) + ": its letter " + std::string(1, part.script.letter) +
                         " is also the letter of " + partName(*at->second));
    }
  }
}

// Parts that install into one folder: the home components, the user
// components, and each font set on its own.
std::string destinationOf(const SourcePart& part) {
  // The key is folded because sets whose keys differ only in case would share one DOS folder.
  // Files of the same name in two different sets do not clash.
  if (part.script.kind == PartKind::kFontSet) return "font set " + foldedName(part.script.key);
  return partKindName(part.script.kind);
}

// Two members that would land on one file, which DOS names without regard
// to case: the later would replace the earlier.
void checkClashes(const std::vector<SourcePart>& parts, std::vector<std::string>& refusals) {
  std::map<std::pair<std::string, std::string>, std::string> seen;
  for (const SourcePart& part : parts) {
    for (const SourceFile& file : part.files) {
      // Keyed by destination and folded name, so "readme.txt" and "README.TXT" meet here, whether
      // they come from two parts of one destination or from a single folder on a host that tells
      // cases apart.
      const auto [at, fresh] = seen.emplace(std::make_pair(destinationOf(part), foldedName(file.name)), file.path);
      if (!fresh) {
        refusals.push_back(at->second + " and " + file.path + " would be installed as one file " +
                           foldedName(file.name) + " (DOS does not tell letter cases apart)");
      }
    }
  }
}

}  // namespace

// Puts exactly one slash between the two unless the folder already ends in one; an empty folder
// gives the bare name, not a path from the root. The reading code opens these paths too, so this
// is more than message text.
std::string shownPath(const std::string& folder, const std::string& name) {
  return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

SourceReading readKitSource(const std::string& sourceDir) {
  SourceReading reading;
  KitSource& source = reading.source;
  const std::string scriptPath = shownPath(sourceDir, "install.ins");
  source.helpPath = shownPath(sourceDir, "setup.hlp");
  const std::optional<std::string> script = readRegularText(scriptPath);
  if (!script) {
    reading.refusals.push_back("cannot read " + scriptPath);
    return reading;
  }
  source.script = *script;
  // The contents are dropped: this only proves the help file readable now, and the source hands on
  // its path.
  if (!readRegularFile(source.helpPath)) reading.refusals.push_back("cannot read " + source.helpPath);
  for (const ScriptPart& script : scriptParts(source.script)) {
    SourcePart part;
    part.script = script;
    checkValue(part, reading.refusals);
    // Must run before checkSize(), which needs the `filesKb` it adds up.
    readPartFiles(sourceDir, part, reading.refusals);
    checkSize(part, reading.refusals);
    source.parts.push_back(std::move(part));
  }
  checkLetters(source.parts, reading.refusals);
  checkClashes(source.parts, reading.refusals);
  return reading;
}

}  // namespace qrz::kit

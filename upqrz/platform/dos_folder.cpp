#include "dos_folder.h"

#include <cstring>

#include "interrupt_exit.h"

namespace qrz::dos {
namespace {

constexpr char kTemporaryPrefix[] = ".upqrz-";
constexpr int kRandomLetters = 6;
constexpr int kTemporaryAttempts = 100;
static_assert(sizeof kTemporaryPrefix - 1 + kRandomLetters < OutputFolder::kTemporaryNameSize,
              "the temporary name fits its field");

std::string lowerCase(std::string name) {
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return name;
}

}  // namespace

bool OutputFolder::open(const std::string& path) {
  hostFolder_ = hostPath(path);
  if (!openHost()) return false;
  listEntries();
  return true;
}

void OutputFolder::remember(const std::string& spelling) {
  auto [known, added] = spellings_.try_emplace(lowerCase(spelling), spelling);
  if (!added && spelling < known->second) known->second = spelling;
}

// Sets landing_ to the entry `name` lands on and tells whether it exists
// (then `facts` describe it, the entry itself, not what a link leads to).
// An entry of the index that is gone since is passed over.
bool OutputFolder::lookUp(const std::string& name, EntryFacts& facts) {
  landing_ = name;
  if (!findEntry(name, facts)) {
    auto known = spellings_.find(lowerCase(name));
    if (known == spellings_.end() || !findEntry(known->second, facts)) return false;
  }
  landing_ = facts.spelling;
  return true;
}

void OutputFolder::chooseTemporaryName() {
  std::memcpy(temporaryName_, kTemporaryPrefix, sizeof kTemporaryPrefix - 1);
  fillRandomLetters(temporaryName_ + sizeof kTemporaryPrefix - 1, kRandomLetters);
  temporaryName_[sizeof kTemporaryPrefix - 1 + kRandomLetters] = '\0';
}

// Every member takes the name of the one before, free again once that was
// renamed: the folder's entries for it stay where they are, which keeps
// the file system's work for a member the same however many it holds.
FileHandle OutputFolder::createTemporary(const std::string& name) {
  if (handle_ < 0) return kNoHandle;
  EntryFacts facts;
  replacing_ = lookUp(name, facts);
  if (replacing_ && (!facts.regularFile || !facts.writable)) return kNoHandle;
  replacedPermissions_ = facts.permissions;
  if (temporaryName_[0] == '\0') chooseTemporaryName();
  FileHandle handle = kNoHandle;
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    if (makeTemporary(handle)) return handle;
    chooseTemporaryName();
  }
  return kNoHandle;
}

bool OutputFolder::replaceWithTemporary() {
  if (replacing_ && !passOnPermissions()) return false;
  {
    interrupt::Deferral deferral;
    if (!renameTemporary()) return false;
    interrupt::releaseFile();
  }
  remember(landing_);
  return true;
}

}  // namespace qrz::dos

// The folder the unpacker writes its files into, as DOS gives one: a name
// is found without regard to letter case, and a file of a name that exists
// is replaced, unless that is a folder or a read-only file.
//
// On the host the folder is opened once, and every file is made, renamed
// and removed relative to it, so the folder cannot be swapped while the
// unpacker runs, and no file is ever written through a symbolic link: an
// entry that is one, or anything else but a regular file, is never
// replaced. A file is written under a temporary name in the folder and
// takes its own name only when complete; until then an interrupt or an
// error exit removes it (interrupt_exit.h), so the file of that name stays
// as it was. The folder is listed once: an index of the names, kept up to
// date with the files the unpacker names, answers the case-insensitive
// lookups, so a file costs the same however many the folder holds.
//
// On Windows (dos_folder_host_windows.cpp) the folder is held open without
// leave to delete it, so that it cannot be renamed or removed, and its
// entries are named by path below it; a link or any other reparse point is
// never replaced. Its file system finds names without regard to case
// itself: no index is made.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

#include "dos_files.h"

namespace qrz::dos {

class OutputFolder {
 public:
  static constexpr std::size_t kTemporaryNameSize = 16;

  OutputFolder() = default;
  ~OutputFolder();
  OutputFolder(const OutputFolder&) = delete;
  OutputFolder& operator=(const OutputFolder&) = delete;

  // Opens the folder of `path`, in the unpacker's form (empty: the current
  // folder); the path itself may lead through links.
  bool open(const std::string& path);
  bool isOpen() const { return handle_ >= 0; }

  // Starts the file that is to become `name`: a new, empty file under a
  // temporary name, open for writing. kNoHandle, with nothing made, when the
  // entry `name` lands on (its own spelling, or else an entry whose name
  // differs only in letter case) is not a regular file, or is one without
  // any write permission; or when no temporary file can be made.
  FileHandle createTemporary(const std::string& name);
  FileHandle openTemporaryForReading();
  // Gives the temporary file its name. A file it replaces passes on its
  // permission bits, as a file written over in place keeps them.
  bool replaceWithTemporary();

 private:
  // What the folder's entry of a name is, for the decision to replace it.
  struct EntryFacts {
    std::string spelling;  // the name the entry has
    bool regularFile = false;
    bool writable = false;
    unsigned permissions = 0;  // passed on to the file that replaces it
  };

  void remember(const std::string& spelling);
  bool lookUp(const std::string& name, EntryFacts& facts);
  void chooseTemporaryName();

  // The host's side (dos_folder_host*.cpp).
  bool openHost();
  void listEntries();
  bool findEntry(const std::string& name, EntryFacts& facts);
  bool makeTemporary(FileHandle& handle);
  bool passOnPermissions();
  bool renameTemporary();
  static void fillRandomLetters(char* letters, int count);

  std::string hostFolder_;  // the folder's host path ("" for the current folder)
  int handle_ = -1;
  // Lower-case name -> the spelling that exists (the first in name order
  // when several do).
  std::unordered_map<std::string, std::string> spellings_;
  std::string landing_;  // the entry the temporary file is to replace or become
  bool replacing_ = false;
  unsigned replacedPermissions_ = 0;
  char temporaryName_[kTemporaryNameSize] = {};
};

}  // namespace qrz::dos

/*
 * Turns the unpacker's arguments into settings of the session. Each argument is first sorted into
 * option or plain text; options set their field at once, while plain arguments are counted to tell
 * the archive from the file specification. The archive name is completed only after the loop, when
 * the whole line has been accepted. Wrong usage is returned to the caller, but a bad value goes to
 * fatalError.
 */
#include "command_line.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "attribute_value.h"
#include "fatal_error.h"
#include "platform/text_screen.h"

namespace qrz {
namespace {

enum class OptionWord { none, dir, directory, attrlist, attr, path };

// The option words in their order of recognition; the first that fits wins.
OptionWord recogniseOptionWord(const char* word) {
  if (::strcasecmp(word, "dir") == 0) return OptionWord::dir;
  // This word is compared with its case, unlike the others, so "-DIR" is recognised and
  // "-DIRECTORY" is not.
  if (std::strcmp(word, "directory") == 0) return OptionWord::directory;
  if (::strcasecmp(word, "attrlist") == 0) return OptionWord::attrlist;
  if (::strcasecmp(word, "attr") == 0) return OptionWord::attr;
  if (::strcasecmp(word, "path") == 0) return OptionWord::path;
  return OptionWord::none;
}

// "-" always begins an option. "/" begins every absolute host path, so a
// longer argument that begins with it is an option only when an option word
// follows; "/" alone names no archive or pattern anyone means, and is an
// option with an empty word, as "-" alone is.
bool isOption(const char* argument) {
  if (argument[0] == '-') return true;
  if (argument[0] != '/') return false;
  return argument[1] == '\0' || recogniseOptionWord(argument + 1) != OptionWord::none;
}

void setOutputPath(UnpackSession& session, const char* value) {
  std::size_t length = std::strlen(value);
  if (length == 0) {  // the current folder, not the root of the file system
    session.hasOutputPath = false;
    session.outputPath[0] = '\0';
    return;
  }
  bool needsSeparator = value[length - 1] != '\\' && value[length - 1] != '/';
  // One place must stay free for the closing NUL, hence >= and not >. The copying below relies on
  // fatalError not returning.
  if (length + (needsSeparator ? 1 : 0) >= kOutputPathCapacity) {
    fatalError("Invalid value after -path");
  }
  std::memcpy(session.outputPath, value, length);
  // A path that ends in "/" or a backslash is kept as given; "out" becomes "out\", so a file name
  // can follow directly.
  if (needsSeparator) session.outputPath[length++] = '\\';
  session.outputPath[length] = '\0';
  session.hasOutputPath = true;
}

}  // namespace

CommandLineOutcome parseCommandLine(UnpackSession& session, int argc, const char* const* argv) {
  int plainArguments = 0;
  bool haveInfile = false;
  std::string infile;
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    if (!isOption(argument)) {
      if (plainArguments == 0) {
        infile = argument;
        haveInfile = true;
      } else if (plainArguments == 1) {
        session.fileSpec = argument;
      } else {
        // The first plain argument is the archive and the second the specification; there is no
        // meaning for a third.
        return CommandLineOutcome::usage;
      }
      ++plainArguments;
      continue;
    }
    switch (recogniseOptionWord(argument + 1)) {
      case OptionWord::dir:
        session.listDirectory = true;
        break;
      case OptionWord::directory:
        session.listDirectory = true;
        session.listBases = true;
        break;
      case OptionWord::attrlist:
        session.listAttributes = true;
        break;
      case OptionWord::attr: {
        if (i + 1 >= argc) return CommandLineOutcome::usage;
        // Taking the value with ++i keeps the loop from seeing it, so a value that begins with "-"
        // is not mistaken for an option. A repeated -attr replaces the earlier value.
        std::optional<int> value = parseAttributeValue(argv[++i]);
        if (!value) fatalError("Invalid value after -attr");
        session.attributeFilter = static_cast<std::int16_t>(*value);
        break;
      }
      case OptionWord::path:
        if (i + 1 >= argc) return CommandLineOutcome::usage;
        setOutputPath(session, argv[++i]);
        break;
      case OptionWord::none:
        // A lone "-" or "/" also ends here, as its option word is empty.
        return CommandLineOutcome::usage;
    }
  }
  if (!haveInfile) return CommandLineOutcome::usage;
  session.archiveName = completeArchiveName(infile);
  return CommandLineOutcome::run;
}

void printUsage() {
  static const char* const lines[] = {
      "usage:  upqrz infile [spec] [-attr #] [-path path] [-dir[ectory]] [-attrlist]",
      "",
      "infile      archive to read.",
      "spec        file specification. (default = *.*)",
      "-attr #     attribute to match. (default = all)",
      "-path path  output file path.   (default = current)",
      "-dir        list archive directory.",
      "-directory  list archive directory with file offsets.",
      "-attrlist   list all attributes in the archive.",
  };
  for (const char* line : lines) screen::consolePrintf("%s\n", line);
}

// Adds ".qrz" to a name without an extension. A name with a dot in its last component is returned
// unchanged, its case included.
std::string completeArchiveName(const std::string& infile) {
  std::size_t componentStart = 0;
  if (infile.size() >= 2 && infile[1] == ':') componentStart = 2;
  std::size_t lastSeparator = infile.find_last_of("\\/");
  // Only the part after the drive and the last separator is searched, so the dot in
  // "kit.old\disk1" does not count as an extension.
  if (lastSeparator != std::string::npos && lastSeparator + 1 > componentStart) {
    componentStart = lastSeparator + 1;
  }
  if (infile.find('.', componentStart) != std::string::npos) return infile;
  std::string completed = infile + ".qrz";
  // The whole path is lower-cased, folders included: "C:\KIT\DISK1" becomes "c:\kit\disk1.qrz".
  for (char& c : completed) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return completed;
}

}  // namespace qrz

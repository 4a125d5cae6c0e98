/*
 * Runs one unpacking from banner to exit code. The command line fills a process-wide session, the
 * archive's header and directory are read into it, a selection pass counts the matching members,
 * and the run then lists or extracts. The functions here share that session, the expansion tables
 * and the output folder, so the archive must be opened and the tables and buffers reserved before
 * a member is expanded. Failures end the program through fatalError; a usage error returns 1.
 */
#include "driver.h"

#include <new>

#include "archive_format.h"
#include "command_line.h"
#include "expander.h"
#include "fatal_error.h"
#include "listing.h"
#include "member_name.h"
#include "platform/dos_folder.h"
#include "platform/interrupt_exit.h"
#include "platform/text_screen.h"
#include "progress.h"
#include "selection.h"
#include "transfer_buffers.h"
#include "unpack_session.h"
#include "wildcard.h"

namespace qrz {
namespace {

// Process-wide, as everything the unpacker reserves lives to the end.
UnpackSession session;
// Reserved once in openAndCheckArchive and reused for each member; expandStream clears the prefix
// and suffix tables itself.
ExpansionTables tables;
dos::OutputFolder outputFolder;

void printBanner() {
  screen::consolePrint("\nPacked Decompression Utility Version 4.0\n");
  screen::consolePrint("Quorix/NT installation kit archive unpacker\n");
  screen::consolePrint("\n");
}

// Reads the directory in one piece, then decodes it record by record. The input must stand just
// past the 6-byte header; the largest count needs 65535 x 26 = 1703910 bytes.
void readDirectory(std::uint16_t entryCount) {
  const std::size_t directoryBytes = std::size_t{entryCount} * kEntrySize;
  std::uint8_t* raw = new (std::nothrow) std::uint8_t[directoryBytes];
  if (!raw) fatalError("Out of memory");
  readExactly(session, raw, directoryBytes);
  // reserve reports a lack of memory by throwing, unlike the nothrow new above, so it is caught
  // here to end with the same message.
  try {
    session.directory.reserve(entryCount);
  } catch (const std::bad_alloc&) {
    fatalError("Out of memory");
  }
  for (std::size_t i = 0; i < entryCount; ++i) {
    session.directory.push_back(decodeEntry(raw + i * kEntrySize));
  }
  delete[] raw;
}

void openAndCheckArchive() {
  // The stack is asked for as well, since expandStream unwinds strings into it and reserves
  // nothing itself.
  if (!reserveExpansionTables(tables, true)) fatalError("Out of memory");

  const char* name = session.archiveName.c_str();
  session.archiveHandle = dos::openForReading(session.archiveName);
  if (session.archiveHandle == dos::kNoHandle) fatalError("Cannot open '%s'", name);

  std::uint8_t signature[4];
  readExactly(session, signature, sizeof signature);
  if (!hasSignature(signature)) fatalError("Invalid signature in '%s'", name);

  std::uint8_t countBytes[2];
  readExactly(session, countBytes, sizeof countBytes);
  const std::uint16_t entryCount = readLe16(countBytes);
  if (entryCount == 0) fatalError("No files in '%s'", name);
  readDirectory(entryCount);

  session.inputBuffer = allocateTransferBuffer(session.inputSize);
  session.outputBuffer = allocateTransferBuffer(session.outputSize);
}

// The expander's sink: single bytes and whole strings into the output file
// and the progress display. What a stream yields past the member's stored
// size is counted, for the size check, but not written.
static_assert(kRunReadable >= kShortRunCopy, "the output buffer copies short runs whole");
struct OutputSink {
  void operator()(std::uint8_t byte) const {
    // The count goes on past the stored size, so that expandMember can see and report the excess.
    if (++session.expandedCount <= session.storedSize) putOutputByte(session, byte);
  }
  void operator()(const std::uint8_t* bytes, std::size_t count) const {
    // With 100 bytes stored and 90 counted, a run of 30 raises the count to 120 and is cut to 10;
    // a run that starts at or past the stored size is cut to 0.
    const std::uint64_t before = session.expandedCount;
    session.expandedCount += count;
    if (session.expandedCount > session.storedSize) [[unlikely]] {
      count = before < session.storedSize ? static_cast<std::size_t>(session.storedSize - before) : 0;
    }
    putOutputBytes(session, bytes, count);
  }
};

// Expands one member's code stream into the open output file.
void expandMember(const ArchiveEntry& entry) {
  // The session outlives the member, so what the sink counts and compares with is set anew before
  // the first byte arrives.
  session.outputFill = 0;
  session.expandedCount = 0;
  session.storedSize = entry.size;
  if (!seekInput(session, entry.base)) fatalError("Seek error in '%s'", session.archiveName.c_str());
  startMemberCount(session, entry.size);
  auto source = [](const std::uint8_t*& begin, const std::uint8_t*& end) {
    return nextInputBlock(session, begin, end);
  };
  // The result is tested before the size, because a stream that broke off would usually fail the
  // size check too and hide the real cause.
  const int result = expandStream(tables, source, OutputSink{});
  if (result == kExpandOverflow) fatalError("Expansion overflow in '%s'", session.outputName.c_str());
  if (result == kExpandTruncated) fatalError("Unexpected end of '%s'", session.archiveName.c_str());
  // The end code alone does not prove the member whole: a stream may end early or yield too much.
  if (session.expandedCount != entry.size) {
    fatalError("Size error in '%s': %llu bytes expanded, %lu stored", session.outputName.c_str(),
               static_cast<unsigned long long>(session.expandedCount),
               static_cast<unsigned long>(entry.size));
  }
  flushOutputBuffer(session);
}

// The member is written under a temporary name and takes its own only when
// it is whole, with its date and time, so that an error or an interrupt
// leaves the file of that name as it was.
void extractMember(const ArchiveEntry& entry) {
  // The name comes from the archive, so it is checked before it becomes part of a path.
  if (!isSafeMemberName(entry.name)) {
    fatalError("Invalid file name in '%s'", session.archiveName.c_str());
  }
  startMemberLine(session, entry.name);
  session.outputName = session.hasOutputPath ? std::string(session.outputPath) + entry.name
                                             : std::string(entry.name);
  const char* outputName = session.outputName.c_str();
  // Opened for the first extracted member and kept open for those after it.
  if (!outputFolder.isOpen() && !outputFolder.open(session.hasOutputPath ? session.outputPath : "")) {
    fatalError("Cannot create '%s'", outputName);
  }
  session.outputHandle = outputFolder.createTemporary(entry.name);
  if (session.outputHandle == dos::kNoHandle) fatalError("Cannot create '%s'", outputName);
  // An empty member needs only its file; its code stream is neither sought nor read.
  if (entry.size != 0) expandMember(entry);
  const bool closed = dos::closeFile(session.outputHandle);
  // Cleared before the result is tested, so that the session never keeps a handle already given to
  // closeFile.
  session.outputHandle = dos::kNoHandle;
  if (!closed) fatalError("Error closing '%s'", outputName);

  // The date and time are set through a second handle, after the writing one is closed, because a
  // later write would change them again.
  dos::FileHandle reopened = outputFolder.openTemporaryForReading();
  if (reopened == dos::kNoHandle) fatalError("Cannot reopen '%s'", outputName);
  dos::setFileDateTime(reopened, entry.date, entry.time);
  if (!dos::closeFile(reopened)) fatalError("Error closing '%s'", outputName);
  if (!outputFolder.replaceWithTemporary()) fatalError("Cannot create '%s'", outputName);
}

// Matches the directory again instead of keeping a list from the selection pass, so members come
// out in directory order.
void extractSelectedMembers() {
  startProgress(session, session.selectedTotal);
  for (const ArchiveEntry& entry : session.directory) {
    if (matchEntry(session, entry)) extractMember(entry);
  }
  endProgress(session);
}

}  // namespace

int runUnpacker(int argc, const char* const* argv) {
  interrupt::installHandlers();
  screen::initScreen();
  setWildcardIgnoreCase(true);
  printBanner();
  if (parseCommandLine(session, argc, argv) == CommandLineOutcome::usage) {
    printUsage();
    return 1;
  }
  openAndCheckArchive();
  runSelectionPass(session);
  // Finding no match is not an error: the run still returns 0. With listDirectory set and members
  // selected, none of these branches runs.
  if (session.selectedCount == 0) {
    screen::consolePrint("No matching files\n");
  } else if (session.listAttributes && !session.listDirectory) {
    screen::consolePrint(formatAttributeList(session.attributePresent));
  } else if (!session.listDirectory) {
    extractSelectedMembers();
  }
  dos::closeFile(session.archiveHandle);
  screen::consolePrint("\n");
  return 0;
}

}  // namespace qrz

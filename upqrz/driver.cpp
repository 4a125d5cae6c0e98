#include "driver.h"

#include <cstdio>
#include <new>

#include "archive_format.h"
#include "command_line.h"
#include "expander.h"
#include "fatal_error.h"
#include "listing.h"
#include "selection.h"
#include "transfer_buffers.h"
#include "unpack_session.h"
#include "wildcard.h"

namespace qrz {
namespace {

// Process-wide, as everything the unpacker reserves lives to the end.
UnpackSession session;
ExpansionTables tables;

void printBanner() {
  std::printf("\nPacked Decompression Utility Version 4.0\n");
  std::printf("Quorix/NT installation kit archive unpacker\n");
  std::printf("\n");
}

void openAndCheckArchive() {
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

  const std::size_t directoryBytes = std::size_t{entryCount} * kEntrySize;
  std::uint8_t* raw = new (std::nothrow) std::uint8_t[directoryBytes];
  if (!raw) fatalError("Out of memory");
  readExactly(session, raw, directoryBytes);
  try {
    session.directory.reserve(entryCount);
  } catch (const std::bad_alloc&) {
    fatalError("Out of memory");
  }
  for (std::size_t i = 0; i < entryCount; ++i) {
    session.directory.push_back(decodeEntry(raw + i * kEntrySize));
  }
  delete[] raw;

  session.inputBuffer = allocateTransferBuffer(session.inputSize);
  session.outputBuffer = allocateTransferBuffer(session.outputSize);
}

void extractSelectedMembers() {
  fatalError("Extraction is not available in this build; use -dir or -attrlist");
}

}  // namespace

int runUnpacker(int argc, const char* const* argv) {
  setWildcardIgnoreCase(true);
  printBanner();
  if (parseCommandLine(session, argc, argv) == CommandLineOutcome::usage) {
    printUsage();
    return 1;
  }
  openAndCheckArchive();
  runSelectionPass(session);
  if (session.selectedCount == 0) {
    std::printf("No matching files\n");
  } else if (session.listAttributes && !session.listDirectory) {
    std::fputs(formatAttributeList(session.attributePresent).c_str(), stdout);
  } else if (!session.listDirectory) {
    extractSelectedMembers();
  }
  dos::closeFile(session.archiveHandle);
  std::printf("\n");
  return 0;
}

}  // namespace qrz

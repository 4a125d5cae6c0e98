// The unpacker's one process-wide state record: options, archive, directory,
// transfer buffers and counters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "archive_format.h"
#include "progress_table.h"
#include "platform/dos_files.h"

namespace qrz {

inline constexpr std::size_t kOutputPathCapacity = 256;

struct UnpackSession {
  // Options.
  bool listDirectory = false;   // -dir and -directory
  bool listBases = false;       // -directory
  bool listAttributes = false;  // -attrlist
  std::int16_t attributeFilter = -1;
  char outputPath[kOutputPathCapacity] = {};  // ends in a separator when set
  bool hasOutputPath = false;
  std::string archiveName;
  std::string fileSpec = "*";

  // Archive and directory.
  dos::FileHandle archiveHandle = dos::kNoHandle;
  std::vector<ArchiveEntry> directory;
  std::uint16_t selectedCount = 0;
  std::uint32_t selectedTotal = 0;
  bool attributePresent[256] = {};

  // Input transfer buffer.
  std::uint8_t* inputBuffer = nullptr;
  std::uint16_t inputSize = 0;
  std::uint16_t inputCount = 0;
  std::uint16_t inputPosition = 0;
  bool inputEnd = false;
  std::uint64_t inputStart = 0;  // the archive offset of inputBuffer[0]

  // Output file and its transfer buffer.
  dos::FileHandle outputHandle = dos::kNoHandle;
  std::string outputName;
  std::uint8_t* outputBuffer = nullptr;
  std::uint16_t outputSize = 0;
  std::uint16_t outputFill = 0;
  // What the member's stream has yielded, counted a run at a time, against
  // what the directory says it holds; bytes past that are counted only.
  std::uint64_t expandedCount = 0;
  std::uint32_t storedSize = 0;

  // Progress display.
  std::uint32_t memberCount = 0;
  std::uint16_t memberPercent = 0;
  ProgressTable memberTable;
  std::uint32_t overallCount = 0;
  std::uint16_t overallPercent = 0;
  ProgressTable overallTable;
  std::int16_t progressRow = 0;
  // Bytes the sink may still take before the next percentage can change;
  // the counts above are brought up to date only then, so each byte costs
  // one comparison. `progressSpan` is what the countdown started from.
  std::uint32_t progressCountdown = 0xFFFFFFFF;
  std::uint32_t progressSpan = 0xFFFFFFFF;
};

}  // namespace qrz

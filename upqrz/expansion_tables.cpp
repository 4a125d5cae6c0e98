// Reservation of the expansion tables: once per run, before any member is
// expanded, so that expandStream itself never reserves memory.
#include <cstring>
#include <new>

#include "expander.h"

namespace qrz {

void releaseExpansionTables(ExpansionTables& tables) {
  delete[] tables.history;
  delete[] tables.decodeStack;
  tables = ExpansionTables{};
}

bool reserveExpansionTables(ExpansionTables& tables, bool withStack) {
  std::uint8_t* block = nullptr;
  if (!tables.history) {
    block = new (std::nothrow) std::uint8_t[kTablesBlockSize];
    if (!block) return false;
  }
  if (withStack && !tables.decodeStack) {
    tables.decodeStack = new (std::nothrow) std::uint8_t[kDecodeStackSize];
    if (!tables.decodeStack) {
      delete[] block;
      return false;
    }
  }
  if (block) {
    // Chunked copies read a few bytes past the output placed so far; let
    // them read zeros rather than indeterminate bytes (never sent either way).
    std::memset(block, 0, kTablesBlockSize);
    tables.history = block;
    tables.prefixTable = reinterpret_cast<std::uint16_t*>(block + kPrefixOffset);
    tables.suffixTable = block + kSuffixOffset;
  }
  return true;
}

}  // namespace qrz

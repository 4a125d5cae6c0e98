#include <new>

#include "expander.h"

namespace qrz {

void releaseExpansionTables(ExpansionTables& tables) {
  delete[] tables.prefixTable;
  delete[] tables.suffixTable;
  delete[] tables.decodeStack;
  tables = ExpansionTables{};
}

bool reserveExpansionTables(ExpansionTables& tables, bool withStack) {
  ExpansionTables added;
  if (!tables.prefixTable) {
    added.prefixTable = new (std::nothrow) std::uint16_t[kTableEntries];
    if (!added.prefixTable) return false;
  }
  if (!tables.suffixTable) {
    added.suffixTable = new (std::nothrow) std::uint8_t[kTableEntries];
    if (!added.suffixTable) {
      releaseExpansionTables(added);
      return false;
    }
  }
  if (withStack && !tables.decodeStack) {
    added.decodeStack = new (std::nothrow) std::uint8_t[kDecodeStackSize];
    if (!added.decodeStack) {
      releaseExpansionTables(added);
      return false;
    }
  }
  if (added.prefixTable) tables.prefixTable = added.prefixTable;
  if (added.suffixTable) tables.suffixTable = added.suffixTable;
  if (added.decodeStack) tables.decodeStack = added.decodeStack;
  return true;
}

}  // namespace qrz

// Reservation of the expansion tables: once per run, before any member is
// expanded, so that expandStream itself never reserves memory.
#include <cstring>
#include <new>

#include "expander.h"

namespace qrz {
namespace {

template <class T>
bool reserveArray(T*& slot, T*& added, std::size_t count) {
  if (slot) return true;
  added = new (std::nothrow) T[count];
  return added != nullptr;
}

}  // namespace

void releaseExpansionTables(ExpansionTables& tables) {
  delete[] tables.prefixTable;
  delete[] tables.suffixTable;
  delete[] tables.decodeStack;
  delete[] tables.stringPlace;
  delete[] tables.history;
  tables = ExpansionTables{};
}

bool reserveExpansionTables(ExpansionTables& tables, bool withStack) {
  ExpansionTables added;
  bool ok = reserveArray(tables.prefixTable, added.prefixTable, kTableEntries) &&
            reserveArray(tables.suffixTable, added.suffixTable, kTableEntries) &&
            (!withStack || reserveArray(tables.decodeStack, added.decodeStack, kDecodeStackSize)) &&
            reserveArray(tables.stringPlace, added.stringPlace, kStringSlots) &&
            reserveArray(tables.history, added.history, kHistorySize);
  if (!ok) {
    releaseExpansionTables(added);
    return false;
  }
  if (added.prefixTable) tables.prefixTable = added.prefixTable;
  if (added.suffixTable) tables.suffixTable = added.suffixTable;
  if (added.decodeStack) tables.decodeStack = added.decodeStack;
  if (added.stringPlace) tables.stringPlace = added.stringPlace;
  if (added.history) {
    // Chunked copies read a few bytes past the output placed so far; let
    // them read zeros rather than indeterminate bytes (never sent either way).
    std::memset(added.history, 0, kHistorySize);
    tables.history = added.history;
  }
  return true;
}

}  // namespace qrz

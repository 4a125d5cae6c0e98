/*
 * Looks up one text value of the product's registry key, below either the current user or the
 * default user's key depending on the session, and answers whether this user is an administrator
 * through a replaceable test. Keys opened for a lookup are closed again before it returns.
 */
#include "registry_lookup.h"

#include <cstring>

#include "platform/administrator.h"
#include "platform/registry.h"
#include "session/setup_session.h"
#include "shared_ops/dialog_ops.h"

namespace qrz {

namespace {

bool hostAdministratorTest() { return platform::holdsAdministratorsGroup(); }

AdministratorTest administratorTest = hostAdministratorTest;

// The query buffer: a value counts only when it fits, with its NUL.
constexpr std::uint32_t kQueryBufferSize = kRegistryTextMax + 1;

}  // namespace

int readRegistryValue(HWND owner, const char* valueName, char* destination, std::size_t capacity) {
  using namespace platform;
  const SetupSession& s = session();
  RegKey root = kRegCurrentUser;
  const bool openedRoot = s.sharedForAllUsers == 1;
  if (openedRoot && RegOpenKeyExA(kRegUsers, ".DEFAULT", 0, kRegQueryValue, &root) != kRegSuccess) return 0;

  int found = 0;
  RegKey key = 0;
  if (RegOpenKeyExA(root, s.registryPath.c_str(), 0, kRegQueryValue, &key) == kRegSuccess) {
    unsigned char data[kQueryBufferSize] = {};
    std::uint32_t type = 0;
    std::uint32_t size = kQueryBufferSize;
    // A value larger than the buffer gives kRegMoreData and so counts as not found, as does a type
    // other than kRegSz.
    if (RegQueryValueExA(key, valueName, nullptr, &type, data, &size) == kRegSuccess && type == kRegSz) {
      // A text counts only with its NUL inside the buffer; 80 bytes without
      // one are a value of 80 characters.
      const std::size_t length = strnlen(reinterpret_cast<const char*>(data), kQueryBufferSize);
      // A text of 10 characters needs a capacity of at least 11. When either check fails, the
      // destination keeps its old content.
      if (length < kQueryBufferSize && length < capacity) {
        std::memcpy(destination, data, length);
        destination[length] = '\0';
        found = 1;
      }
    }
    if (RegCloseKey(key) != kRegSuccess) showMessage(owner, "Error: Closing hkThis.");
  }
  if (openedRoot && RegCloseKey(root) != kRegSuccess) showMessage(owner, "Error: Closing hkRoot.");
  return found;
}

int isUserAdministrator() { return administratorTest() ? 1 : 0; }

void setAdministratorTest(AdministratorTest test) {
  // Null brings back the host's own test, so the pointer can be called unchecked.
  administratorTest = test == nullptr ? hostAdministratorTest : test;
}

}  // namespace qrz

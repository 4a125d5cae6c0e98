/*
 * Answers registry opens, queries and closes from export files parsed into trees in memory.
 * resolve() turns a root into a tree loaded afresh on that call, and any other handle into its
 * entry in a process-wide table. An open looks for the sub key in the parent's tree and enters it
 * under a new handle that shares this tree; a query finds the entry's path and then the value.
 * Paths and value names are lowered first, because the trees hold them in lower case.
 */
#include "platform/registry.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/guarded.h"
#include "platform/host_io.h"
#include "platform/registry_file.h"
#include "platform/settings.h"
#include "platform/system_text.h"

namespace qrz::platform {
namespace {

constexpr std::uint32_t kReadingRights = KEY_READ;

// The tree is shared and const: a key opened below another handle keeps the same snapshot and
// stays usable after that handle is closed.
struct OpenKey {
  std::shared_ptr<const RegistryTree> tree;
  std::string path;  // lower case, from the root's name on
};

std::map<HKEY, OpenKey>& openKeys() {
  static std::map<HKEY, OpenKey> keys;
  return keys;
}

std::string homeFolder() {
  const std::string home = settingOr("HOME", "");
  if (!home.empty()) return home;
  const passwd* user = ::getpwuid(::getuid());
  return user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "";
}

std::string userRegistryFile() {
  // A relative XDG_CONFIG_HOME is to be ignored, as the base directory
  // rules say.
  std::string config = settingOr("XDG_CONFIG_HOME", "");
  if (config.empty() || config.front() != '/') config = homeFolder() + "/.config";
  return config + "/quorix/registry.reg";
}

std::string machineRegistryFile() { return settingOr("QRZ_REGISTRY_MACHINE", "/etc/quorix/registry.reg"); }

// One warning per file and process: the setup reads the registry several
// times, and one line tells the user all there is.
void warnOnce(const std::string& file, const std::string& fault) {
  static std::set<std::string> warned;
  if (!warned.insert(file).second) return;
  std::fprintf(stderr, "setup: the registry file %s cannot be read (%s); it counts as empty\n",
               file.c_str(), fault.c_str());
}

// The keys of a file; the root itself always exists, even in an empty one.
OpenKey loadRoot(const std::string& file, const std::string& root) {
  RegistryTree keys;
  std::string fault;
  if (const std::optional<std::string> bytes = readHostFile(file, &fault)) {
    RegistryParse parse = parseRegistryFile(*bytes);
    if (!parse.error.empty()) warnOnce(file, parse.error);
    keys = std::move(parse.keys);
  } else if (!fault.empty()) {
    warnOnce(file, fault);  // there, but unreadable: not the same as no earlier installation
  }
  // operator[] adds the root only if it is absent, so opening a root without a sub key succeeds
  // even when the file is missing.
  keys[root];
  return OpenKey{std::make_shared<const RegistryTree>(std::move(keys)), root};
}

// Returns a copy, so the caller's entry does not depend on the table, which newHandle() changes
// later in the same open.
std::optional<OpenKey> resolve(HKEY key) {
  if (key == HKEY_CURRENT_USER) return loadRoot(userRegistryFile(), "hkey_current_user");
  if (key == HKEY_USERS) return loadRoot(machineRegistryFile(), "hkey_users");
  const auto found = openKeys().find(key);
  if (found == openKeys().end()) return std::nullopt;
  return found->second;
}

// The full path of `subKey` below `parent`; none for a malformed one.
std::optional<std::string> childPath(const std::string& parent, const char* subKey) {
  std::string sub = subKey == nullptr ? "" : lowerCase(subKey);
  // One trailing backslash is dropped: "Software\X\" below hkey_current_user gives
  // "hkey_current_user\software\x", and "\" alone names the parent itself.
  if (!sub.empty() && sub.back() == '\\') sub.pop_back();
  if (sub.empty()) return parent;
  if (sub.front() == '\\' || sub.find("\\\\") != std::string::npos) return std::nullopt;
  return parent + "\\" + sub;
}

// Handles count up from 1, below the roots' numbers, skipping any still open.
HKEY newHandle(OpenKey key) {
  static HKEY last = 0;
  do {
    // The result runs from 1 to 0x80000000: after 0x80000000 the remainder is 0 and counting
    // restarts at 1. So 0 is never handed out, nor is a root's number.
    last = last % (HKEY_CURRENT_USER - 1) + 1;
  } while (openKeys().count(last) != 0);
  openKeys().emplace(last, std::move(key));
  return last;
}

}  // namespace

long RegOpenKeyExA(HKEY key, const char* subKey, std::uint32_t /*options*/, std::uint32_t desired,
                   HKEY* result) noexcept {
  return guarded(ERROR_OUTOFMEMORY, [&]() -> long {
    if (result == nullptr) return ERROR_INVALID_PARAMETER;
    std::optional<OpenKey> parent = resolve(key);
    if (!parent) return ERROR_INVALID_HANDLE;
    // Any bit outside KEY_READ refuses the open: KEY_SET_VALUE (0x0002) is not part of 0x20019, so
    // it remains after the mask.
    if ((desired & ~kReadingRights) != 0) return ERROR_ACCESS_DENIED;
    const std::optional<std::string> path = childPath(parent->path, subKey);
    if (!path || parent->tree->count(*path) == 0) return ERROR_FILE_NOT_FOUND;
    *result = newHandle(OpenKey{parent->tree, *path});
    return ERROR_SUCCESS;
  });
}

long RegQueryValueExA(HKEY key, const char* valueName, std::uint32_t* /*reserved*/, std::uint32_t* type,
                      unsigned char* data, std::uint32_t* dataSize) noexcept {
  return guarded(ERROR_OUTOFMEMORY, [&]() -> long {
    const std::optional<OpenKey> open = resolve(key);
    if (!open) return ERROR_INVALID_HANDLE;
    if (data != nullptr && dataSize == nullptr) return ERROR_INVALID_PARAMETER;
    const auto found = open->tree->find(open->path);
    if (found == open->tree->end()) return ERROR_FILE_NOT_FOUND;
    const auto value = found->second.values.find(lowerCase(valueName == nullptr ? "" : valueName));
    if (value == found->second.values.end()) return ERROR_FILE_NOT_FOUND;
    if (type != nullptr) *type = value->second.type;
    const auto size = static_cast<std::uint32_t>(value->second.data.size());
    if (dataSize == nullptr) return ERROR_SUCCESS;
    // *dataSize is both input and output, so the buffer's size is saved before the value's size
    // replaces it. For the text c:\qrz the size is 7 with its NUL: a buffer of 6 gets
    // ERROR_MORE_DATA, and the caller can retry with the 7 now in *dataSize. Without a buffer the
    // call only reports the size.
    const std::uint32_t room = *dataSize;
    *dataSize = size;
    if (data == nullptr) return ERROR_SUCCESS;
    if (room < size) return ERROR_MORE_DATA;
    std::memcpy(data, value->second.data.data(), size);
    return ERROR_SUCCESS;
  });
}

long RegCloseKey(HKEY key) noexcept {
  return guarded(ERROR_OUTOFMEMORY, [&]() -> long {
    if (key == HKEY_CURRENT_USER || key == HKEY_USERS) return ERROR_SUCCESS;
    // Closing a handle a second time finds no entry and gives ERROR_INVALID_HANDLE, unless the
    // number has been handed out again.
    return openKeys().erase(key) == 1 ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
  });
}

}  // namespace qrz::platform

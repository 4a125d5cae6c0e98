/*
 * Answers the open, query and close calls from export files. An open on a root parses that root's
 * file into a tree, and the new handle stands for a path in that tree. Keys opened below that
 * handle share its tree, so they agree with each other even when the file changes meanwhile,
 * whereas each use of a root reads its file again. Issued handles stay in one process-wide table
 * until they are closed.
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

constexpr std::uint32_t kReadingRights = kRegRead;

struct OpenKey {
  // Shared with the handles opened below this one, so closing the parent does not take the tree
  // from its children.
  std::shared_ptr<const RegistryTree> tree;
  std::string path;  // lower case, from the root's name on
};

std::map<RegKey, OpenKey>& openKeys() {
  static std::map<RegKey, OpenKey> keys;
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
  // An unset, empty or relative value, such as cfg, falls back to .config in the home folder,
  // while /srv/cfg gives /srv/cfg/quorix/registry.reg.
  if (config.empty() || config.front() != '/') config = homeFolder() + "/.config";
  return config + "/quorix/registry.reg";
}

std::string machineRegistryFile() { return settingOr("QRZ_REGISTRY_MACHINE", "/etc/quorix/registry.reg"); }

// One warning per file and process: the setup reads the registry several
// times, and one line tells the user all there is.
void warnOnce(const std::string& file, const std::string& fault) {
  static std::set<std::string> warned;
  // The set holds file names alone, so a second, different fault in the same file stays silent
  // too.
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
  // Adds the root only where the file brought none; without it, opening a root with an empty
  // subkey would end in kRegFileNotFound.
  keys[root];
  return OpenKey{std::make_shared<const RegistryTree>(std::move(keys)), root};
}

std::optional<OpenKey> resolve(RegKey key) {
  if (key == kRegCurrentUser) return loadRoot(userRegistryFile(), "hkey_current_user");
  if (key == kRegUsers) return loadRoot(machineRegistryFile(), "hkey_users");
  const auto found = openKeys().find(key);
  if (found == openKeys().end()) return std::nullopt;
  return found->second;
}

// The full path of `subKey` below `parent`; none for a malformed one.
std::optional<std::string> childPath(const std::string& parent, const char* subKey) {
  std::string sub = subKey == nullptr ? "" : lowerCase(subKey);
  if (!sub.empty() && sub.back() == '\\') sub.pop_back();
  if (sub.empty()) return parent;
  if (sub.front() == '\\' || sub.find("\\\\") != std::string::npos) return std::nullopt;
  return parent + "\\" + sub;
}

// Handles count up from 1, below the roots' numbers, skipping any still open.
RegKey newHandle(OpenKey key) {
  static RegKey last = 0;
  do {
    // After 0x80000000, the highest handle, the remainder is 0 and counting restarts at 1, so a
    // handle never equals a root's number or 0.
    last = last % (kRegCurrentUser - 1) + 1;
  } while (openKeys().count(last) != 0);
  openKeys().emplace(last, std::move(key));
  return last;
}

}  // namespace

long RegOpenKeyExA(RegKey key, const char* subKey, std::uint32_t /*options*/, std::uint32_t desired,
                   RegKey* result) noexcept {
  return guarded(kRegOutOfMemory, [&]() -> long {
    if (result == nullptr) return kRegInvalidParameter;
    std::optional<OpenKey> parent = resolve(key);
    if (!parent) return kRegInvalidHandle;
    // kRegSetValue (0x0002) has no bit in 0x20019 and is refused; kRegQueryValue (0x0001) passes.
    if ((desired & ~kReadingRights) != 0) return kRegAccessDenied;
    const std::optional<std::string> path = childPath(parent->path, subKey);
    if (!path || parent->tree->count(*path) == 0) return kRegFileNotFound;
    *result = newHandle(OpenKey{parent->tree, *path});
    return kRegSuccess;
  });
}

long RegQueryValueExA(RegKey key, const char* valueName, std::uint32_t* /*reserved*/, std::uint32_t* type,
                      unsigned char* data, std::uint32_t* dataSize) noexcept {
  return guarded(kRegOutOfMemory, [&]() -> long {
    const std::optional<OpenKey> open = resolve(key);
    if (!open) return kRegInvalidHandle;
    if (data != nullptr && dataSize == nullptr) return kRegInvalidParameter;
    const auto found = open->tree->find(open->path);
    if (found == open->tree->end()) return kRegFileNotFound;
    const auto value = found->second.values.find(lowerCase(valueName == nullptr ? "" : valueName));
    if (value == found->second.values.end()) return kRegFileNotFound;
    if (type != nullptr) *type = value->second.type;
    const auto size = static_cast<std::uint32_t>(value->second.data.size());
    if (dataSize == nullptr) return kRegSuccess;
    // The caller's capacity is kept before the size overwrites it: with room for 4 bytes and a
    // value of 10, the caller gets kRegMoreData and reads 10 as the size to provide.
    const std::uint32_t room = *dataSize;
    *dataSize = size;
    if (data == nullptr) return kRegSuccess;
    if (room < size) return kRegMoreData;
    std::memcpy(data, value->second.data.data(), size);
    return kRegSuccess;
  });
}

long RegCloseKey(RegKey key) noexcept {
  return guarded(kRegOutOfMemory, [&]() -> long {
    if (key == kRegCurrentUser || key == kRegUsers) return kRegSuccess;
    // Erasing drops this handle's share of the tree; closing the same handle twice gives
    // kRegInvalidHandle unless its number was issued again.
    return openKeys().erase(key) == 1 ? kRegSuccess : kRegInvalidHandle;
  });
}

}  // namespace qrz::platform

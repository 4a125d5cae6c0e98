// Fuzz target: the registry export reader. The input is parsed as an export
// file, and, as the user's and the machine's registry file, every key it
// names is opened and every value queried with and without room for it.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "host_scratch.h"
#include "platform/registry.h"
#include "platform/registry_file.h"

namespace {

using namespace qrz::platform;

std::string userFile() { return qrz::fuzz::scratchFolder() + "/quorix/registry.reg"; }
std::string machineFile() { return qrz::fuzz::scratchFolder() + "/machine.reg"; }

// A name with a NUL in it cannot be asked for through the C interface.
bool holdsNul(const std::string& name) { return name.find('\0') != std::string::npos; }

void queryValue(RegKey key, const std::string& name, const RegistryValue& stored) {
  std::uint32_t type = 0;
  std::uint32_t size = 0;
  if (RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size) != kRegSuccess) std::abort();
  if (type != stored.type || size != stored.data.size()) std::abort();
  for (std::uint32_t room : {size, size > 0 ? size - 1 : 0}) {
    const auto data = std::make_unique<unsigned char[]>(room == 0 ? 1 : room);
    std::uint32_t given = room;
    const long result = RegQueryValueExA(key, name.c_str(), nullptr, nullptr, data.get(), &given);
    if (result != (room >= size ? kRegSuccess : kRegMoreData) || given != size) std::abort();
  }
}

// Opens the key at `path` (lower case, from the root on) below its root,
// when the file of that root holds it, and queries its values.
void visitKey(const std::string& path, const RegistryKey& stored) {
  const struct { const char* name; RegKey root; } roots[] = {
      {"hkey_current_user", kRegCurrentUser}, {"hkey_users", kRegUsers}};
  for (const auto& root : roots) {
    const std::string prefix = root.name;
    if (path.compare(0, prefix.size(), prefix) != 0) continue;
    if (path.size() > prefix.size() && path[prefix.size()] != '\\') continue;
    const std::string subKey = path.size() > prefix.size() ? path.substr(prefix.size() + 1) : "";
    RegKey key = 0;
    if (RegOpenKeyExA(root.root, subKey.c_str(), 0, kRegRead, &key) != kRegSuccess) return;
    for (const auto& [name, value] : stored.values) {
      if (!holdsNul(name)) queryValue(key, name, value);
    }
    RegCloseKey(key);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string& folder = qrz::fuzz::scratchFolder();
  ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  ::setenv("QRZ_REGISTRY_MACHINE", machineFile().c_str(), 1);
  if (::mkdir((folder + "/quorix").c_str(), 0700) != 0) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const RegistryParse parse = parseRegistryFile(std::string(reinterpret_cast<const char*>(data), size));
  if (!parse.error.empty()) return 0;
  qrz::fuzz::writeHostFile(userFile(), data, size);
  qrz::fuzz::writeHostFile(machineFile(), data, size);
  for (const auto& [path, key] : parse.keys) {
    if (!holdsNul(path)) visitKey(path, key);
  }
  return 0;
}

/*
 * Decides whether the process counts as an administrator: it runs with effective user id 0, or one
 * of its groups is named in QRZ_ADMIN_GROUPS. Group ids are turned into names and compared with
 * that list. A failed group query or lookup gives the answer no.
 */
#include "platform/administrator.h"

#include <grp.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/guarded.h"
#include "platform/settings.h"
#include "platform/system_text.h"

namespace qrz::platform {
namespace {

std::set<std::string, std::less<>> administratorGroups() {
  std::set<std::string, std::less<>> names;
  const std::string setting = settingOr("QRZ_ADMIN_GROUPS", "sudo,wheel,admin");
  std::string_view rest = setting;
  while (!rest.empty()) {
    const auto comma = rest.find(',');
    // Without a comma, substr takes the whole rest. Empty names are skipped, so "sudo,,wheel,"
    // gives sudo and wheel.
    const std::string_view name = trimBlanks(rest.substr(0, comma));
    if (!name.empty()) names.emplace(name);
    if (comma == std::string_view::npos) break;
    rest = rest.substr(comma + 1);
  }
  return names;
}

std::optional<std::vector<gid_t>> processGroups() {
  // A size of 0 only asks for the number of groups.
  const int count = ::getgroups(0, nullptr);
  if (count < 0) return std::nullopt;
  std::vector<gid_t> groups(static_cast<std::size_t>(count) + 1);
  const int got = ::getgroups(count, groups.data());
  if (got < 0) return std::nullopt;
  groups.resize(static_cast<std::size_t>(got));
  // POSIX leaves open whether getgroups includes the effective group, so it is added; a duplicate
  // does no harm.
  groups.push_back(::getegid());
  return groups;
}

// The group's name: empty for a group id without an entry, none when the
// lookup itself fails.
std::optional<std::string> groupName(gid_t gid) {
  std::vector<char> buffer(1024);
  for (;;) {
    group entry {};
    group* result = nullptr;
    const int error = ::getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &result);
    // The buffer doubles from 1024 bytes up to 1 MiB; ERANGE at that size counts as a failed
    // lookup.
    if (error == ERANGE && buffer.size() < (1u << 20)) {
      buffer.resize(buffer.size() * 2);
      continue;
    }
    if (error != 0) return std::nullopt;
    return result != nullptr && result->gr_name != nullptr ? std::string(result->gr_name) : std::string{};
  }
}

}  // namespace

bool holdsAdministratorsGroup() noexcept {
  return guarded(false, [&]() -> bool {
    if (::geteuid() == 0) return true;
    const auto wanted = administratorGroups();
    if (wanted.empty()) return false;
    const std::optional<std::vector<gid_t>> groups = processGroups();
    if (!groups) return false;
    bool member = false;
    for (const gid_t gid : *groups) {
      const std::optional<std::string> name = groupName(gid);
      // The loop goes on after a match, so a later failed lookup still turns the answer to no.
      if (!name) return false;
      member = member || wanted.count(*name) != 0;
    }
    return member;
  });
}

}  // namespace qrz::platform

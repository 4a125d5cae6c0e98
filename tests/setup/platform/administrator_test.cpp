#include "platform/administrator.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include "support/scratch.h"

namespace qrz::platform {
namespace {

using testing::runAsNobody;
using testing::ScopedSetting;

TEST(Administrator, TheSuperuserIsOneWhateverTheGroups) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs to run as root";
  const ScopedSetting none("QRZ_ADMIN_GROUPS", "");
  EXPECT_TRUE(holdsAdministratorsGroup());
}

// As "nobody" (group "nogroup" alone) the settings decide the answer.
TEST(Administrator, OneOfTheProcessGroupsNamedInTheSettingMakesOne) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to become nobody";
  const struct {
    const char* groups;  // nullptr: the setting is not set
    bool administrator;
  } cases[] = {
      {"nogroup", true},
      {"sudo, nogroup ,wheel", true},
      {"sudo,wheel,admin", false},
      {nullptr, false},  // the default names sudo, wheel and admin
      {"", false},
      {"NoGroup", false},  // group names are exact
      {"nogroup2", false},
  };
  for (const auto& c : cases) {
    const ScopedSetting setting("QRZ_ADMIN_GROUPS",
                                c.groups ? std::optional<std::string>(c.groups) : std::nullopt);
    const int answer = runAsNobody([] { return holdsAdministratorsGroup() ? 1 : 0; });
    EXPECT_EQ(answer, c.administrator ? 1 : 0) << (c.groups ? c.groups : "(not set)");
  }
}

}  // namespace
}  // namespace qrz::platform

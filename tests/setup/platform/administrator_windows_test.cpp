// The access-token test against the system's own membership check, which
// weighs the same enabled groups (under Wine everyone is an administrator).
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/administrator.h"

namespace qrz::platform {
namespace {

TEST(AdministratorOnWindows, AgreesWithTheSystemsMembershipCheck) {
  SID_IDENTIFIER_AUTHORITY authority = SECURITY_NT_AUTHORITY;
  PSID administrators = nullptr;
  ASSERT_TRUE(::AllocateAndInitializeSid(&authority, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0,
                                         0, 0, 0, 0, &administrators));
  BOOL member = FALSE;
  const BOOL checked = ::CheckTokenMembership(nullptr, administrators, &member);
  ::FreeSid(administrators);
  ASSERT_TRUE(checked);
  EXPECT_EQ(holdsAdministratorsGroup(), member != FALSE);
}

}  // namespace
}  // namespace qrz::platform

// The test "the access token holds the built-in Administrators group".
//
// On Windows it is that test: the thread's token, else the process's, among
// whose enabled groups the Administrators SID is sought. On Linux the
// process counts as an administrator when it runs with effective user
// id 0, or when one of its groups (the effective group and the
// supplementary groups) is named in the setting QRZ_ADMIN_GROUPS, a list of
// group names separated by "," (default "sudo,wheel,admin"; an empty
// setting names no group). A failed lookup counts as not an administrator.
#pragma once

namespace qrz::platform {

bool holdsAdministratorsGroup() noexcept;

}  // namespace qrz::platform

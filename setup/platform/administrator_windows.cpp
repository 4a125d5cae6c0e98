// The access-token test: the thread's token (or else the process's) holds
// the built-in Administrators group among its enabled groups.
#include <windows.h>

#include <vector>

#include "platform/administrator.h"
#include "platform/guarded.h"

namespace qrz::platform {
namespace {

// Closes a token handle however the test ends.
class Token {
 public:
  Token() {
    // OpenThreadToken fails when the thread is not impersonating anyone, the usual case, and the
    // process token is tried then. TRUE has the access check made as the process, not as the
    // impersonated user.
    if (!::OpenThreadToken(::GetCurrentThread(), TOKEN_QUERY, TRUE, &handle_) &&
        !::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &handle_)) {
      handle_ = nullptr;
    }
  }
  ~Token() {
    if (handle_ != nullptr) ::CloseHandle(handle_);
  }
  Token(const Token&) = delete;
  Token& operator=(const Token&) = delete;
  HANDLE handle() const { return handle_; }

 private:
  HANDLE handle_ = nullptr;
};

// The token's groups; empty when they cannot be read.
std::vector<unsigned char> tokenGroups(HANDLE token) {
  // The first call has no buffer and is expected to fail; it only stores the needed size, which
  // stays 0 if even that cannot be told.
  DWORD size = 0;
  ::GetTokenInformation(token, TokenGroups, nullptr, 0, &size);
  if (size == 0) return {};
  std::vector<unsigned char> buffer(size);
  if (!::GetTokenInformation(token, TokenGroups, buffer.data(), size, &size)) return {};
  // The group entries point at SIDs inside this same block. Returning the vector elides or moves
  // it, so the block stays put; a copy would leave those pointers aimed at freed memory.
  return buffer;
}

bool holdsEnabled(const TOKEN_GROUPS& groups, PSID wanted) {
  for (DWORD i = 0; i < groups.GroupCount; ++i) {
    const SID_AND_ATTRIBUTES& group = groups.Groups[i];
    // Being listed is not enough: under UAC an unelevated administrator's token carries the group
    // as deny-only, without the enabled bit, and so yields false.
    if ((group.Attributes & SE_GROUP_ENABLED) != 0 && ::EqualSid(group.Sid, wanted)) return true;
  }
  return false;
}

}  // namespace

bool holdsAdministratorsGroup() noexcept {
  return guarded(false, [&]() -> bool {
    const Token token;
    if (token.handle() == nullptr) return false;
    const std::vector<unsigned char> groups = tokenGroups(token.handle());
    if (groups.empty()) return false;
    SID_IDENTIFIER_AUTHORITY authority = SECURITY_NT_AUTHORITY;
    PSID administrators = nullptr;
    if (!::AllocateAndInitializeSid(&authority, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0,
                                    0, 0, &administrators)) {
      return false;
    }
    const bool member = holdsEnabled(*reinterpret_cast<const TOKEN_GROUPS*>(groups.data()), administrators);
    ::FreeSid(administrators);
    return member;
  });
}

}  // namespace qrz::platform

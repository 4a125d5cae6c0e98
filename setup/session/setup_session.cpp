/*
 * Keeps the session record in a function-local static, built on first use and overwritten in place
 * on reset.
 */
#include "session/setup_session.h"

namespace qrz {

namespace {

SetupSession& instance() {
  static SetupSession theSession;
  return theSession;
}

}  // namespace

SetupSession& session() { return instance(); }

// Assigning over the record keeps its address, so references from session() stay valid, but the
// heap texts and font entries it owned are freed.
void resetSession() { instance() = SetupSession{}; }

}  // namespace qrz

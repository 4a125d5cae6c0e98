// The layer's public functions answer; they do not throw. The only
// exceptions the layer's code can meet are those of the standard library
// (memory exhaustion while building a text or a list); a public function
// runs its body through `guarded` and gives its failure answer instead.
#pragma once

#include <utility>

namespace qrz::platform {

template <typename Result, typename Body>
Result guarded(Result failure, Body&& body) noexcept {
  try {
    return std::forward<Body>(body)();
  } catch (...) {
    return failure;
  }
}

}  // namespace qrz::platform

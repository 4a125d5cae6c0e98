// Find-first through the run-time library, with its attribute bits.
#include <io.h>

#include "platform/file_services.h"
#include "platform/guarded.h"

namespace qrz::platform {

// findFirst passes the run-time's attribute bits on untranslated, so the layer's constants must
// equal them; a mismatch stops the build here.
static_assert(kAttributeReadOnly == _A_RDONLY && kAttributeDirectory == _A_SUBDIR && kAttributeArchive == _A_ARCH);

FoundEntry findFirst(const std::string& path) noexcept {
  return guarded(FoundEntry{}, [&]() -> FoundEntry {
    _finddata_t data{};
    const intptr_t search = ::_findfirst(path.c_str(), &data);
    // No search was opened here, so there is no handle to close.
    if (search == -1) return {};
    ::_findclose(search);
    return FoundEntry{true, data.attrib, data.name};
  });
}

}  // namespace qrz::platform

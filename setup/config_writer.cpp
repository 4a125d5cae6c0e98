// Stand-in until the writer is built: writes nothing.
#include "config_writer.h"

namespace qrz {

int writeConfiguration(HWND /*dialog*/) { return 1; }

}  // namespace qrz

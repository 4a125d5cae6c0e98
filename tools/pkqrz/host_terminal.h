// Whether pkqrz's standard error is a terminal, where its progress line is
// drawn.
#pragma once

namespace qrz::pk::host {

bool standardErrorIsTerminal();

}  // namespace qrz::pk::host

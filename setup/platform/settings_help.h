// The settings (environment variables) the layer reads, for a program's
// --help: one entry per setting, "  NAME  what it means (default)", each
// line ended by a line end.
#pragma once

namespace qrz::platform {

const char* settingsHelp() noexcept;

}  // namespace qrz::platform

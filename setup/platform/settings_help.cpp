/*
 * Supplies the help text for the settings as one constant string; nothing here reads a setting.
 */
#include "platform/settings_help.h"

namespace qrz::platform {

const char* settingsHelp() noexcept {
  // The literals join into a single string with static storage, so the caller must not free it.
  // The defaults are plain text: those for the registry files and QRZ_WINDIR repeat values in
  // registry.cpp and windows_directory.cpp and must change together with them.
  return "  QRZ_DRIVES            drive letters mapped to folders, L=/folder[:type] separated\n"
         "                        by \",\"; type one of fixed, remote, removable, cdrom, ramdisk\n"
         "                        (default C=/); the kit's folder must lie on one\n"
         "  QRZ_WINDIR            the Windows directory, a full drive path (default C:\\WINDOWS)\n"
         "  XDG_CONFIG_HOME       the user's registry file is $XDG_CONFIG_HOME/quorix/registry.reg\n"
         "                        (default ~/.config)\n"
         "  QRZ_REGISTRY_MACHINE  the registry file of all users (default /etc/quorix/registry.reg)\n"
         "  QRZ_ADMIN_GROUPS      groups whose members are administrators, separated by \",\"\n"
         "                        (default sudo,wheel,admin)\n"
         "  QRZ_DISK_FREE         L=kilobytes or L=none entries separated by \",\": the free space a\n"
         "                        drive reports, or a query that fails (default: each drive is asked)\n";
}

}  // namespace qrz::platform

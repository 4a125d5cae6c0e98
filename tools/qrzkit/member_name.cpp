/*
 * Decides whether a host file name can serve as a DOS name, and words the reason if not.
 * memberNameFault() splits the name at its first dot, sends each side through partFault() and
 * looks for device names last, so the first fault found is the one reported. Comparisons use
 * foldedName(), which changes ASCII letters alone.
 */
#include "member_name.h"

#include <array>

namespace qrz::kit {
namespace {

constexpr std::size_t kBaseMax = 8;
constexpr std::size_t kExtensionMax = 3;

bool dosTakes(char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$%&'()-@^_`{}~").find(c) != std::string_view::npos;
}

// Expects the name without its extension, so "con.txt" is caught through "con". COM0 and COM10 are
// no devices here.
bool isDevice(std::string_view base) {
  static constexpr std::array<std::string_view, 6> kDevices{"CON", "PRN", "AUX", "NUL", "CLOCK$", "CONFIG$"};
  const std::string folded = foldedName(base);
  for (std::string_view device : kDevices) {
    if (folded == device) return true;
  }
  // COM1 to COM9 and LPT1 to LPT9.
  return folded.size() == 4 && (folded.rfind("COM", 0) == 0 || folded.rfind("LPT", 0) == 0) && folded[3] >= '1' &&
         folded[3] <= '9';
}

std::string partFault(std::string_view part, std::size_t max, const char* what) {
  if (part.empty()) return std::string("its ") + what + " is empty";
  if (part.size() > max) return std::string("its ") + what + " is longer than " + std::to_string(max) + " characters";
  for (char c : part) {
    if (!dosTakes(c)) {
      // A plain char may be signed, which would make bytes from 0x80 up negative in the range
      // test.
      const auto byte = static_cast<unsigned char>(c);
      return byte >= 0x20 && byte < 0x7F ? std::string("DOS takes no '") + c + "' in a name"
                                         : std::string("it holds a byte that is no printable ASCII");
    }
  }
  return {};
}

}  // namespace

std::string foldedName(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return folded;
}

std::string memberNameFault(std::string_view name) {
  const std::size_t dot = name.find('.');
  // Without a dot this is the whole name. "a." is refused for its empty extension, ".txt" for its
  // empty base, and "a.b.c" because its extension "b.c" holds a dot, which dosTakes() rejects.
  const std::string_view base = name.substr(0, dot);
  std::string fault = partFault(base, kBaseMax, "name before the dot");
  if (fault.empty() && dot != std::string_view::npos) {
    fault = partFault(name.substr(dot + 1), kExtensionMax, "extension");
  }
  if (fault.empty() && isDevice(base)) fault = "DOS would take it for the device " + foldedName(base);
  return fault.empty() ? fault : "not an 8.3 DOS name: " + fault;
}

}  // namespace qrz::kit

/*
 * Reads a disk size as whole digits, an optional fraction and an optional unit letter, and works
 * it out in integers throughout. "1.2m" gives 1 * 1048576 + 2 * 1048576 / 10 = 1258291.
 */
#include "disk_size.h"

namespace qrz::kit {
namespace {

// Keeps fraction * unit below 10^6 * 2^20, far within 64 bits.
constexpr int kMaxFractionDigits = 6;

std::optional<std::uint64_t> unitOf(std::string_view suffix) {
  if (suffix.empty()) return 1;
  if (suffix == "k" || suffix == "K") return 1024;
  if (suffix == "m" || suffix == "M") return 1024 * 1024;
  return std::nullopt;
}

// Leading decimal digits: their value (held below 2^40, far above any disk)
// and how many there were.
std::pair<std::uint64_t, std::size_t> digitsAt(std::string_view text) {
  std::uint64_t value = 0;
  std::size_t count = 0;
  while (count < text.size() && text[count] >= '0' && text[count] <= '9') {
    // Digits beyond the cap still count, so the caller can step over the whole run.
    if (value < (std::uint64_t{1} << 40)) value = value * 10 + static_cast<std::uint64_t>(text[count] - '0');
    ++count;
  }
  return {value, count};
}

}  // namespace

std::optional<std::uint64_t> parseDiskSize(std::string_view text) {
  const auto [whole, wholeDigits] = digitsAt(text);
  if (wholeDigits == 0) return std::nullopt;
  text.remove_prefix(wholeDigits);
  std::uint64_t fraction = 0;
  std::uint64_t scale = 1;
  if (!text.empty() && text.front() == '.') {
    text.remove_prefix(1);
    const auto [digits, count] = digitsAt(text);
    if (count == 0 || count > kMaxFractionDigits) return std::nullopt;
    fraction = digits;
    for (std::size_t i = 0; i < count; ++i) scale *= 10;
    text.remove_prefix(count);
  }
  const std::optional<std::uint64_t> unit = unitOf(text);
  // `scale` stays 1 only without a fraction, so "1.0" is refused just as "1.5" is.
  if (!unit || (scale != 1 && *unit == 1)) return std::nullopt;  // no fraction of a byte
  // Checked before the multiplication, which then gives at most 2^32 * 2^20 and cannot overflow.
  if (whole > kMaxDiskSize) return std::nullopt;
  const std::uint64_t bytes = whole * *unit + fraction * *unit / scale;
  if (bytes == 0 || bytes > kMaxDiskSize) return std::nullopt;
  return bytes;
}

}  // namespace qrz::kit

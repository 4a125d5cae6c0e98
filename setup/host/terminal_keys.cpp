/*
 * Turns what a terminal sends into KeyEvent values, keeping no state between calls. A reader
 * collects the bytes after ESC until sequenceComplete accepts them, then hands them to
 * decodeEscapeSequence, which splits off the parameters, looks up the key by final letter or
 * number and adds the modifiers. Curses key names use the same modifier rule, and eighth-bit bytes
 * go through the plain character table.
 */
#include "host/terminal_keys.h"

#include <cctype>
#include <string>
#include <vector>

#include "dialog/win_types.h"

namespace qrz {

namespace {

constexpr char kCsi = '[';
constexpr char kSs3 = 'O';

KeyEvent key(int vk, bool shift = false, bool alt = false) { return KeyEvent{vk, 0, shift, alt}; }

// xterm's modifier parameter: 1 plus a bit set of Shift 1, Alt 2, Ctrl 4,
// Meta 8. Meta counts as Alt.
void applyModifier(KeyEvent& event, int parameter) {
  // 1 means no modifier; a 0 let through would become -1, with every bit set. 4 gives bits 3,
  // Shift and Alt; 5 gives bits 4, Ctrl alone, which is dropped, so the key arrives plain.
  if (parameter < 2) return;
  const int bits = parameter - 1;
  event.shift = (bits & 1) != 0;
  event.alt = (bits & (2 | 8)) != 0;
}

// An empty field counts as 1, so ";3" gives {1, 3} and empty text {1}. The result is never empty,
// which lets the caller read the first entry unchecked.
std::vector<int> parameters(std::string_view text) {
  std::vector<int> out;
  int value = 0;
  bool any = false;
  for (char c : text) {
    if (c == ';') {
      out.push_back(any ? value : 1);
      value = 0;
      any = false;
    } else if (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
      any = true;
      if (value > 100000) value = 100000;  // a runaway number stays a number
    }
  }
  out.push_back(any ? value : 1);
  return out;
}

// The key a final letter names after CSI or SS3.
int letterKey(char final) {
  switch (final) {
    case 'A': return VK_UP;
    case 'B': return VK_DOWN;
    case 'C': return VK_RIGHT;
    case 'D': return VK_LEFT;
    case 'H': return VK_HOME;
    case 'F': return VK_END;
    case 'P': return VK_F1;
    case 'S': return VK_F4;
    case 'M': return VK_RETURN;  // Enter of the keypad in application mode
    default: return 0;
  }
}

// The key a number names before "~": the vt220 editing keys (with the
// rxvt spellings of Home and End, 7 and 8) and F1 and F4.
int tildeKey(int number) {
  switch (number) {
    case 1:
    case 7: return VK_HOME;
    case 4:
    case 8: return VK_END;
    case 3: return VK_DELETE;
    case 5: return VK_PRIOR;
    case 6: return VK_NEXT;
    case 11: return VK_F1;
    case 14: return VK_F4;
    default: return 0;
  }
}

DecodedSequence keyMeaning(int vk, int modifier) {
  DecodedSequence out;
  // 0 is how the lookup tables say "no such key"; the meaning then stays Unknown.
  if (vk == 0) return out;
  out.meaning = DecodedSequence::Meaning::Key;
  out.key = key(vk);
  applyModifier(out.key, modifier);
  return out;
}

}  // namespace

bool sequenceComplete(std::string_view body) {
  // "[" is itself in the range of final bytes tested below, so "[[" would otherwise end one byte
  // early.
  if (body.size() < 2 || body == "[[") return false;  // "[[A" is F1 on the Linux console
  const auto last = static_cast<unsigned char>(body.back());
  if (body.front() == kSs3) return std::isalpha(last) != 0 || last == '~';
  return last >= 0x40 && last <= 0x7E;
}

DecodedSequence decodeEscapeSequence(std::string_view body) {
  if (!sequenceComplete(body)) return {};
  const char introducer = body.front();
  const char final = body.back();
  const std::vector<int> params = parameters(body.substr(1, body.size() - 2));
  // The modifier is the second parameter, as in "[1;3B". After SS3 a lone parameter is the
  // modifier, so "O3P" is Alt+F1, while in "[3~" it is the key number.
  const int modifier = params.size() > 1 ? params[1] : (introducer == kSs3 ? params[0] : 1);
  if (introducer == kSs3) return keyMeaning(letterKey(final), modifier);
  if (introducer != kCsi) return {};
  // Must come before the letter lookup, which would take "[[A" for Up.
  if (body.size() == 3 && body[1] == '[') return keyMeaning(final == 'A' ? VK_F1 : final == 'D' ? VK_F4 : 0, 1);
  if (final == 'Z') return keyMeaning(VK_TAB, 2);  // back tab: Shift+Tab
  if (final == '~') {
    if (params[0] == 200) return {DecodedSequence::Meaning::PasteStart, {}};
    if (params[0] == 201) return {DecodedSequence::Meaning::PasteEnd, {}};
    return keyMeaning(tildeKey(params[0]), modifier);
  }
  if (final == 'M') return {};  // a mouse report, not Enter
  return keyMeaning(letterKey(final), modifier);
}

std::optional<KeyEvent> decodeKeyName(std::string_view name) {
  static const struct {
    std::string_view prefix;
    int vk;
  } kNames[] = {{"kUP", VK_UP},   {"kDN", VK_DOWN},   {"kLFT", VK_LEFT}, {"kRIT", VK_RIGHT}, {"kHOM", VK_HOME},
                {"kEND", VK_END}, {"kPRV", VK_PRIOR}, {"kNXT", VK_NEXT}, {"kDC", VK_DELETE}};
  for (const auto& entry : kNames) {
    if (name.substr(0, entry.prefix.size()) != entry.prefix) continue;
    const std::string_view digits = name.substr(entry.prefix.size());
    // No prefix begins another, so the first match settles the result. A bare "kUP", without its
    // modifier digit, gives nothing.
    if (digits.size() != 1 || digits[0] < '2' || digits[0] > '8') return std::nullopt;
    KeyEvent event = key(entry.vk);
    applyModifier(event, digits[0] - '0');
    return event;
  }
  return std::nullopt;
}

std::optional<KeyEvent> characterKey(int code) {
  switch (code) {
    case '\t': return key(VK_TAB);
    case '\n':
    case '\r': return key(VK_RETURN);
    case ' ': return KeyEvent{VK_SPACE, ' ', false, false};
    case 8:
    case 127: return KeyEvent{VK_BACK, '\b', false, false};
    case 27: return key(VK_ESCAPE);
    default: break;
  }
  if (code > 0x20 && code < 0x7F) return KeyEvent{0, static_cast<char>(code), false, false};
  return std::nullopt;
}

std::optional<KeyEvent> metaKey(unsigned char byte) {
  if (byte < 0x80) return std::nullopt;
  std::optional<KeyEvent> event = characterKey(byte & 0x7F);
  // 0x9B without its high bit is 27, Esc, and is refused; 0xE8 becomes 0x68, "h", and passes.
  if (!event || event->vk == VK_ESCAPE) return std::nullopt;
  event->alt = true;
  return event;
}

}  // namespace qrz

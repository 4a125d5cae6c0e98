// The Windows profile (INI file) functions on drive paths: on Windows
// KERNEL32's, behind the layer's write guards (profile_write_guard.h); on
// Linux a stand-in that follows the recorded Windows answers.
//
// Reading rules: section and key names match without regard to ASCII case,
// with blanks around them ignored; a value loses the blanks around it and
// one pair of matching quotes (" or ') around the whole of it; ";" starts a
// comment line; CR LF, LF and CR alone all end lines; the first of
// duplicate sections or keys counts; a file that cannot be read reads as
// empty. A null pointer stands where Windows takes NULL.
#pragma once

#include <cstdint>

namespace qrz::platform {

// With a section and a key: the value, or `defaultValue` (trailing blanks
// cut, but never its first character; one pair of double quotes around it
// removed; null reads as empty) when the file, section or key is missing.
// Cut to `size` - 1 characters; returns the characters copied.
// With no key: the section's key names, each with a NUL, ended by one more
// NUL (the default as a value when the section has no keys). With no
// section: the section names in the same form. A list that does not fit
// is cut to `size` - 2 bytes and ended by two NULs; the result is then
// `size` - 2. Size 0 leaves the buffer untouched. A read that fails (memory
// runs out) gives 0 and the empty text.
std::uint32_t GetPrivateProfileStringA(const char* section, const char* key,
                                       const char* defaultValue, char* buffer,
                                       std::uint32_t size, const char* fileName) noexcept;

// The leading decimal number of the value: blanks, one optional sign and
// digits, wrapped modulo 2^32 ("350A" reads 350; "-5" reads 4294967291).
// Only the value's first 29 characters are read, as Windows reads it
// through a 30-byte text. An absent or empty value gives `defaultValue`; no
// digits give 0.
std::uint32_t GetPrivateProfileIntA(const char* section, const char* key, int defaultValue,
                                    const char* fileName) noexcept;

// Sets the key's value, creating the file and the section when missing
// (a new line ends with CR LF; every byte the write does not change is
// kept; a key that already holds the value is left as it is spelled). A
// line without "=" is a key with an empty value here, though reads never
// find it. A null value deletes the key, a null key the section; deleting
// what is not there succeeds. Fails (false, file unchanged) with no
// section, a read-only file, a missing folder, a file that a symbolic link
// leads out of its drive, or text that would add
// lines or keys to the file: a CR or LF byte in any argument, "]" in the
// section name, or a key name that is empty, holds "=" or begins with "["
// (blanks around names do not count).
bool WritePrivateProfileStringA(const char* section, const char* key, const char* value,
                                const char* fileName) noexcept;

}  // namespace qrz::platform

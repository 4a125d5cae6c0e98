// Registry export files ("REGEDIT4" and "Windows Registry Editor Version
// 5.00") read into keys and values.
//
//   [HKEY_CURRENT_USER\Software\Vendor\Product]
//   "HOMEDIR"="c:\\qrz"            REG_SZ, with \\ and \" escapes
//   "PATH"=hex(2):63,3a,00         REG_EXPAND_SZ (any hex(n): keeps type n)
//   "COUNT"=dword:0000002a         REG_DWORD
//   "DATA"=hex:01,02               REG_BINARY
//   @="default"                    the key's unnamed value
//
// Hex data may continue on the next line after a trailing "\"; no other
// line does (a comment ends at its line end, whatever it ends in). A file of
// version 5.00 may be UTF-16LE with its byte order mark, as Windows exports
// it; its texts are taken into single bytes, characters above 255 as "?".
// The hex data of string types in a version 5.00 file is UTF-16LE whatever
// the file's encoding, and is taken into single bytes the same way. Lines
// starting with ";" are comments; deletion entries ("[-KEY]", "NAME"=-)
// delete nothing from an export and are skipped.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/registry.h"

namespace qrz::platform {

struct RegistryValue {
  std::uint32_t type = kRegSz;
  std::string data;  // the stored bytes; a REG_SZ ends with its NUL
};

struct RegistryKey {
  std::map<std::string, RegistryValue> values;  // by lower-case name
};

// Keys by their full path in lower case ("hkey_current_user\software\x");
// every key named by a header brings its parent keys along.
using RegistryTree = std::map<std::string, RegistryKey>;

struct RegistryParse {
  RegistryTree keys;
  std::string error;  // empty when the file was read without fault
};

RegistryParse parseRegistryFile(const std::string& bytes);

}  // namespace qrz::platform

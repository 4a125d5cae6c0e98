// Reader for the resource-script syntax of setup.rc: #include and #define
// lines, DIALOG templates with their STYLE, CAPTION and FONT options and
// control statements, and STRINGTABLE blocks. Style expressions combine
// names with "|" and take names away with "NOT"; each control statement
// starts from the default style a resource compiler gives it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "dialog_template.h"

namespace qrz {

// Gives the text of an included file by the name written in the script, or
// nothing when there is no such file.
using IncludeResolver = std::function<std::optional<std::string>(std::string_view name)>;

struct ResourceScriptResult {
  bool ok = false;
  std::string error;  // "line N: what went wrong" when not ok
  ResourceScript script;
};

ResourceScriptResult parseResourceScript(std::string_view text, const IncludeResolver& includes);

}  // namespace qrz

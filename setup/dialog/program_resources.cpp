/*
 * Parses the compiled-in script on first use and keeps script and error together in one static
 * result, which both accessors refer to.
 */
#include "program_resources.h"

#include "resource_script.h"

namespace qrz {

namespace {

const ResourceScriptResult& readOnce() {
  static const ResourceScriptResult result = parseResourceScript(kSetupRcText, [](std::string_view name) {
    std::optional<std::string> text;
    // Any other name stays empty, which makes the parse fail.
    if (name == "setupdlg.h" || name == "../setupdlg.h") text = kSetupDlgHeaderText;
    return text;
  });
  return result;
}

}  // namespace

const ResourceScript& programResources() { return readOnce().script; }

const std::string& programResourcesError() { return readOnce().error; }

}  // namespace qrz

/*
 * Finds one topic by a single pass over the lines of the help file: lines are skipped until a
 * heading names the wanted context, then collected until the next heading of any topic. The status
 * doubles as the state of that pass, and the first matching topic wins.
 */
#include "platform/help_file.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

#include "platform/drive_paths.h"
#include "platform/guarded.h"
#include "platform/host_file.h"
#include "platform/system_text.h"

namespace qrz::platform {
namespace {

bool isNumber(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
  });
}

bool isContents(std::string_view text) { return sameIgnoringCase(text, "contents"); }

// The topic name of a heading line ("100" or "contents"), if it is one.
// Other bracketed lines are text of the topic they stand in.
std::optional<std::string_view> headingName(std::string_view line) {
  line = trimBlanks(line);
  // The size check keeps a lone "[" from serving as both brackets.
  if (line.size() < 2 || line.front() != '[' || line.back() != ']') return std::nullopt;
  const std::string_view name = trimBlanks(line.substr(1, line.size() - 2));
  if (isNumber(name) || isContents(name)) return name;
  return std::nullopt;
}

bool namesContext(std::string_view name, std::uint32_t context) {
  if (context == kHelpContents) return isContents(name);
  // Leading zeros are dropped, so "0100" matches context 100. Comparing as text means a heading of
  // any length cannot overflow. A name of zeros only becomes empty and matches nothing.
  const std::string_view digits = name.substr(std::min(name.find_first_not_of('0'), name.size()));
  return digits == std::to_string(context);
}

}  // namespace

HelpTopic readHelpTopic(const std::string& helpFilePath, std::uint32_t context) noexcept {
  return guarded(HelpTopic{}, [&]() -> HelpTopic {
    const std::optional<std::string> host = hostPathOf(helpFilePath);
    const std::optional<std::string> text = host ? readHostFile(*host) : std::nullopt;
    // A path that maps to no host path gives the same answer as an unreadable file.
    if (!text) return {HelpStatus::kFileMissing, {}};
    HelpTopic topic{HelpStatus::kTopicMissing, {}};
    for (const std::string_view line : splitLines(*text)) {
      const std::optional<std::string_view> heading = headingName(line);
      if (topic.status == HelpStatus::kFound) {
        if (heading) break;
        topic.lines.emplace_back(line);
      } else if (heading && namesContext(*heading, context)) {
        topic.status = HelpStatus::kFound;
      }
    }
    // Blank lines before the next heading only separate topics.
    while (!topic.lines.empty() && trimBlanks(topic.lines.back()).empty()) topic.lines.pop_back();
    return topic;
  });
}

}  // namespace qrz::platform

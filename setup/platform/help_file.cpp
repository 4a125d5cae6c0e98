#include "platform/help_file.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

#include "platform/drive_paths.h"
#include "platform/host_io.h"

namespace qrz::platform {
namespace {

std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    lines.push_back(text.substr(start, end - start));
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return lines;
}

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool isNumber(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
  });
}

bool isContents(std::string_view text) {
  constexpr std::string_view kContents = "contents";
  return text.size() == kContents.size() &&
         std::equal(text.begin(), text.end(), kContents.begin(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// The topic name of a heading line ("100" or "contents"), if it is one.
// Other bracketed lines are text of the topic they stand in.
std::optional<std::string_view> headingName(std::string_view line) {
  line = trimmed(line);
  if (line.size() < 2 || line.front() != '[' || line.back() != ']') return std::nullopt;
  const std::string_view name = trimmed(line.substr(1, line.size() - 2));
  if (isNumber(name) || isContents(name)) return name;
  return std::nullopt;
}

bool namesContext(std::string_view name, std::uint32_t context) {
  if (context == kHelpContents) return isContents(name);
  const std::string_view digits = name.substr(std::min(name.find_first_not_of('0'), name.size()));
  return digits == std::to_string(context);
}

}  // namespace

HelpTopic readHelpTopic(const std::string& helpFilePath, std::uint32_t context) {
  const std::optional<std::string> host = hostPathOf(helpFilePath);
  const std::optional<std::string> text = host ? readHostFile(*host) : std::nullopt;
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
  while (!topic.lines.empty() && trimmed(topic.lines.back()).empty()) topic.lines.pop_back();
  return topic;
}

}  // namespace qrz::platform

// Topics of the help file setup.hlp.
//
// Our help file is a text file of topics, each headed by its context
// number in brackets ("[100]", "[200]", ...) or by "[contents]", followed by
// its lines up to the next heading. Line ends may be CR LF, LF or CR.
// Headings are matched without regard to case and blanks around them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qrz::platform {

// The context that stands for the contents topic ("[contents]"), as help
// with no context set opens the contents.
inline constexpr std::uint32_t kHelpContents = 0;

enum class HelpStatus {
  kFound,
  kFileMissing,   // the file cannot be read
  kTopicMissing,  // the file holds no such topic
};

struct HelpTopic {
  HelpStatus status = HelpStatus::kFileMissing;
  std::vector<std::string> lines;  // without line ends; blank lines kept
};

// Reads the topic of context `context` (kHelpContents for the contents)
// from the help file at the drive path `helpFilePath`.
HelpTopic readHelpTopic(const std::string& helpFilePath, std::uint32_t context) noexcept;

}  // namespace qrz::platform

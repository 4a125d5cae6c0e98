// The help window: the topic of the dialog on screen from the help file.
#include <string>

#include "dialog/dialog_host.h"
#include "platform/help_file.h"
#include "shared_ops/dialog_ops.h"

namespace qrz {

namespace {

std::string topicName(int context) {
  return context == 0 ? std::string("[contents]") : "[" + std::to_string(context) + "]";
}

}  // namespace

void showHelp(HWND /*window*/) {
  const SetupSession& s = session();
  const auto context = static_cast<std::uint32_t>(s.helpContext);
  const platform::HelpTopic read = platform::readHelpTopic(s.helpFilePath.c_str(), context);
  HelpTopic topic;
  topic.context = s.helpContext;
  topic.found = read.status == platform::HelpStatus::kFound;
  switch (read.status) {
    case platform::HelpStatus::kFound:
      topic.lines = read.lines;
      break;
    case platform::HelpStatus::kFileMissing:
      topic.lines = {"Help is not available:", std::string("the help file ") + s.helpFilePath.c_str(),
                     "cannot be read."};
      break;
    case platform::HelpStatus::kTopicMissing:
      topic.lines = {"Help is not available:", std::string("the help file ") + s.helpFilePath.c_str(),
                     "has no topic " + topicName(s.helpContext) + "."};
      break;
  }
  dialogHost().showHelp(topic);
}

void closeHelp(HWND /*window*/) { dialogHost().closeHelp(); }

}  // namespace qrz

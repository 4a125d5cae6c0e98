// The help window: the topic of the dialog on screen from the help file.
#include <string>

#include "dialog/dialog_host.h"
#include "platform/help_file.h"
#include "shared_ops/dialog_ops.h"

namespace qrz {

namespace {

// The topic name as the message shows it: 0 gives "[contents]" and 600 gives "[600]".
std::string topicName(int context) {
  return context == 0 ? std::string("[contents]") : "[" + std::to_string(context) + "]";
}

}  // namespace

HelpTopic helpTopic(int context) {
  const SetupSession& s = session();
  const platform::HelpTopic read = platform::readHelpTopic(s.helpFilePath.c_str(), static_cast<std::uint32_t>(context));
  HelpTopic topic;
  topic.context = context;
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
                     "has no topic " + topicName(context) + "."};
      break;
  }
  return topic;
}

void showHelp(HWND /*window*/) { dialogHost().showHelp(helpTopic(session().helpContext)); }

void closeHelp(HWND /*window*/) { dialogHost().closeHelp(); }

}  // namespace qrz

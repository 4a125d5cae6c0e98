#include "host/user32_host.h"

#include "dialog/win_calls.h"
#include "host/help_window.h"
#include "host/user32_dialogs.h"

namespace qrz {

namespace {

User32Host user32Host;
DialogHost* currentHost = &user32Host;

}  // namespace

void User32Host::showHelp(const HelpTopic& topic) { showHelpWindow(topic); }

void User32Host::closeHelp() { closeHelpWindow(); }

DialogHost& dialogHost() { return *currentHost; }

// The boxes are watched for as long as another host is set: the person's
// host needs no watch, USER32 shows the boxes to the person itself.
void setDialogHost(DialogHost* host) {
  currentHost = host == nullptr ? &user32Host : host;
  watchMessageBoxes(host != nullptr);
}

}  // namespace qrz

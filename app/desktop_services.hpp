#pragma once
// The phone-only services as the desktop program runs them: links open in the browser, shared
// texts go to the clipboard, and the social-network stand-in answers with this machine's own
// identity, so two desktop players are two players.

#include <string>

#include "platform/config/config.hpp"
#include "platform/social_sdk/social_sdk.hpp"

namespace app {

// The stand-in's identity: "socialId" and "socialFirstName" of the configuration, else an
// all-digit ID of 15 digits made from the device ID and the first name "Igrač".
platform::SocialIdentity socialIdentity(const platform::Config& config, const std::string& deviceId);

// Installs the link opener, the clipboard command and the social identity; what the machine
// lacks is an error in the log.
void installDesktopServices();

}  // namespace app

/*
 * Turns support operations into single log lines of the form "class operation record". The class
 * name comes from the virtual ToString, so the shared bodies print the name of the concrete
 * placeholder. The iOS variant extends the user update with a second line for the push token.
 */
#include "platform/AIHelpPlaceholders.h"

#include "engine/Console.h"
#include "platform/PlatformHelper.h"
#include "platform/TokenText.h"

namespace vaskor::platform {

namespace {
// An empty record adds no separator, so operations without a record leave no trailing space.
void Logged(const AIHelpBase& self, std::string_view operation, const std::string& record = {}) {
    std::string line = std::string(self.ToString()) + " " + std::string(operation);
    if (!record.empty()) line += " " + record;
    engine::Debug::Log(line);
}
}  // namespace

void LoggingAIHelp::ShowConversation() { Logged(*this, "ShowConversation"); }
void LoggingAIHelp::ShowConversation(const FAQConfig& c) { Logged(*this, "ShowConversation", c.ToString()); }
void LoggingAIHelp::ShowAllFaqSections() { Logged(*this, "ShowAllFaqSections"); }
void LoggingAIHelp::ShowAllFaqSections(const FAQConfig& c) { Logged(*this, "ShowAllFaqSections", c.ToString()); }
// The id is not logged; the overload taking a record does show its openId.
void LoggingAIHelp::ShowFaqSection(const std::string&) { Logged(*this, "ShowFaqSection"); }
void LoggingAIHelp::ShowFaqSection(const FAQConfig& c) { Logged(*this, "ShowFaqSection", c.ToString()); }
void LoggingAIHelp::ShowSingleFaq(const std::string&) { Logged(*this, "ShowSingleFaq"); }
void LoggingAIHelp::ShowSingleFaq(const FAQConfig& c) { Logged(*this, "ShowSingleFaq", c.ToString()); }
void LoggingAIHelp::ShowOperation() { Logged(*this, "ShowOperation"); }
void LoggingAIHelp::ShowOperation(const OperationConfig& c) { Logged(*this, "ShowOperation", c.ToString()); }
void LoggingAIHelp::UpdateUserInfo(const UserConfig& c) { Logged(*this, "UpdateUserInfo", c.ToString()); }
void LoggingAIHelp::ResetUserInfo() { Logged(*this, "ResetUserInfo"); }
void LoggingAIHelp::ShowUrl(const std::string&) { Logged(*this, "ShowUrl"); }

void IOSAIHelp::UpdateUserInfo(const UserConfig& c) {
    // The qualified name selects the base body; an unqualified call would recurse without end.
    LoggingAIHelp::UpdateUserInfo(c);
    PlatformHelper* hub = PlatformHelper::instance();
    // Without a hub an empty token is passed, so the second line is still written.
    SetPushTokenAndPlatform(hub ? hub->iosDeviceToken : std::string(), PushPlatform::APNS);
}

void IOSAIHelp::SetPushTokenAndPlatform(const std::string& pushToken, PushPlatform platform) {
    // The parameter called platform does not get in the way of the namespace: lookup before ::
    // considers only namespaces, types and templates.
    Logged(*this, "SetPushTokenAndPlatform", TokenForLog(pushToken) + ", " + platform::ToString(platform));
}

}  // namespace vaskor::platform

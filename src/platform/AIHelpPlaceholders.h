#pragma once
// Customer support where this build reaches no support SDK: iOS and Windows.
// Every operation only logs its name, followed by the record's text form
// where a record was given. On iOS, UpdateUserInfo also logs the hub's iOS
// device token with the platform APNS, and SetPushTokenAndPlatform logs its
// two arguments (tokens only as length and last four characters). On
// Windows, UpdateUserInfo does nothing.

#include "platform/AIHelpBase.h"

namespace vaskor::platform {

// The logging bodies both placeholders share.
class LoggingAIHelp : public AIHelpBase {
public:
    void ShowConversation() override;
    void ShowConversation(const FAQConfig& config) override;
    void ShowAllFaqSections() override;
    void ShowAllFaqSections(const FAQConfig& config) override;
    void ShowFaqSection(const std::string& sectionId) override;
    void ShowFaqSection(const FAQConfig& config) override;
    void ShowSingleFaq(const std::string& faqId) override;
    void ShowSingleFaq(const FAQConfig& config) override;
    void ShowOperation() override;
    void ShowOperation(const OperationConfig& config) override;
    void UpdateUserInfo(const UserConfig& config) override;
    void ResetUserInfo() override;
    void ShowUrl(const std::string& url) override;
};

class IOSAIHelp : public LoggingAIHelp {
public:
    void UpdateUserInfo(const UserConfig& config) override;
    void SetPushTokenAndPlatform(const std::string& pushToken, PushPlatform platform) override;
    std::string_view ToString() const override { return "IOSAIHelp"; }
};

class WinAIHelp : public LoggingAIHelp {
public:
    void UpdateUserInfo(const UserConfig&) override {}
    std::string_view ToString() const override { return "WinAIHelp"; }
};

}  // namespace vaskor::platform

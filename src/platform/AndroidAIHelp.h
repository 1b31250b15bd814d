#pragma once
// Customer support on Android: each operation is one call of a method of the
// current activity, which wraps the support SDK; flags pass as flags,
// numbers and enumerations as 32-bit ints, texts as texts (a missing one as
// null). After the call the operation's name is logged, followed by the
// record's text form where a record was given.
//
//   ShowConversation()            "ShowAIHelpConversationDefault"
//   ShowConversation(c)           "ShowAIHelpConversation"(human, intent, welcome)
//   ShowAllFaqSections()          "ShowAIHelpFAQDefault"
//   ShowAllFaqSections(c)         "ShowAIHelpFAQ"(human, intent, moment, welcome)
//   ShowFaqSection(id)            "ShowAIHelpFAQTypeDefault"(id)
//   ShowFaqSection(c)             "ShowAIHelpFAQType"(human, intent, moment, openId, welcome)
//   ShowSingleFaq(id)             "ShowAIHelpFAQGivenDefault"(id)
//   ShowSingleFaq(c)              "ShowAIHelpFAQGiven"(human, intent, moment, openId, welcome)
//   ShowOperation()               "ShowAIHelpOperationDefault"
//   ShowOperation(c)              "ShowAIHelpOperation"(human, intent, openIndex, title, welcome)
//   UpdateUserInfo(c)             "AIHelpUpdateUserInfo"(roleId, roleName, serverId, userTags,
//                                 customData, true, the hub's push token, 2 = FIREBASE)
//   ResetUserInfo()               "AIHelpResetUserInfo"
//   ShowUrl(url)                  no call; logs "AIHelp ShowUrl:<url>"
//
// Without an activity (outside an Android player) the operations call
// nothing and the first one logs a warning. A method the activity lacks
// fails the call with engine::AndroidJavaException, which reaches the caller.

#include <initializer_list>
#include <memory>

#include "engine/AndroidBridge.h"
#include "platform/AIHelpBase.h"

namespace vaskor::platform {

class AndroidAIHelp : public AIHelpBase {
public:
    // Takes the current activity.
    AndroidAIHelp();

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
    std::string_view ToString() const override { return "AndroidAIHelp"; }

    const std::shared_ptr<engine::AndroidActivity>& javaObject() const { return javaObject_; }

private:
    // False (a warning, once) without an activity.
    bool Call(std::string_view method, std::initializer_list<engine::JavaArg> args = {});

    std::shared_ptr<engine::AndroidActivity> javaObject_;
    bool warnedNoActivity_ = false;
};

}  // namespace vaskor::platform

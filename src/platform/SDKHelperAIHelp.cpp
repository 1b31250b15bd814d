// The SDK facade's customer-support operations.
#include <nlohmann/json.hpp>

#include "engine/Console.h"
#include "platform/AIHelpPlaceholders.h"
#include "platform/AndroidAIHelp.h"
#include "platform/SDKHelper.h"

namespace vaskor::platform {

namespace {

// Builds the record shared by the conversation and FAQ calls. What openId means depends on the
// caller: a section id, a single FAQ's id, or empty for the conversation and the full section
// list.
FAQConfig Faq(bool human, Intent intent, Moment moment, const std::string& welcome, std::string openId = {}) {
    FAQConfig c(human);
    c.openId = std::move(openId);
    c.intent = intent;
    c.moment = moment;
    c.welcome = welcome;
    return c;
}

// A member of the scripts' user record as text: a text as it is, a number
// or flag in its JSON form; missing or null is a missing text.
std::optional<std::string> Member(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return std::nullopt;
    // Text has to be taken out before dump() is reached, since dump() would keep the JSON quotes
    // around it. Other values do go through dump(): 42 becomes "42" and true becomes "true".
    if (it->is_string()) return it->get<std::string>();
    return it->dump();
}

}  // namespace

// The comparison is exact and has no fallback branch: with the initial sdkType "win" no object is
// made and the log line ends in "null". A matching type drops this facade's hold on the earlier
// object.
void SDKHelper::InitAIHelp() {
    if (sdkType == "android") AIHelp = std::make_shared<AndroidAIHelp>();
    else if (sdkType == "ios") AIHelp = std::make_shared<IOSAIHelp>();
    else if (sdkType == "Standalone_Win") AIHelp = std::make_shared<WinAIHelp>();
    engine::Debug::Log("InitAIHelp " + std::string(AIHelp ? AIHelp->ToString() : "null"));
}

void SDKHelper::AIHelpShowConversationDefault() {
    if (AIHelp) AIHelp->ShowConversation();
}

void SDKHelper::AIHelpShowConversation(bool human, int32_t intent, const std::string& welcomeTips) {
    // Scripts pass no moment here, so ANSWER_PAGE is filled in. The intent number is cast without
    // a range check.
    if (AIHelp) AIHelp->ShowConversation(Faq(human, Intent(intent), Moment::ANSWER_PAGE, welcomeTips));
}

void SDKHelper::AIHelpShowAllFaqSectionsDefault() {
    if (AIHelp) AIHelp->ShowAllFaqSections();
}

void SDKHelper::AIHelpShowAllFaqSections(bool human, int32_t moment, int32_t intent, const std::string& welcomeTips) {
    if (AIHelp) AIHelp->ShowAllFaqSections(Faq(human, Intent(intent), Moment(moment), welcomeTips));
}

void SDKHelper::AIHelpShowFaqSectionDefault(const std::string& sectionId) {
    if (AIHelp) AIHelp->ShowFaqSection(sectionId);
}

void SDKHelper::AIHelpShowFaqSection(const std::string& id, bool human, int32_t moment, int32_t intent,
                                     const std::string& welcomeTips) {
    // Faq takes the intent before the moment, the reverse of this parameter list.
    if (AIHelp) AIHelp->ShowFaqSection(Faq(human, Intent(intent), Moment(moment), welcomeTips, id));
}

void SDKHelper::AIHelpShowSingleFaqDefault(const std::string& faqId) {
    if (AIHelp) AIHelp->ShowSingleFaq(faqId);
}

void SDKHelper::AIHelpShowSingleFaq(const std::string& id, bool human, int32_t moment, int32_t intent,
                                    const std::string& welcomeTips) {
    if (AIHelp) AIHelp->ShowSingleFaq(Faq(human, Intent(intent), Moment(moment), welcomeTips, id));
}

void SDKHelper::AIHelpShowOperationDefault() {
    if (AIHelp) AIHelp->ShowOperation();
}

void SDKHelper::AIHelpShowOperation(int32_t index, bool human, int32_t intent, const std::string& title,
                                    const std::string& welcomeTips) {
    if (!AIHelp) return;
    OperationConfig c(human);  // the moment stays ANSWER_PAGE
    c.openIndex = index;
    c.title = title;
    c.intent = Intent(intent);
    c.welcome = welcomeTips;
    AIHelp->ShowOperation(c);
}

void SDKHelper::AIHelpUpdateUserInfo(const std::string& userData, const std::optional<std::string>& customData) {
    if (!AIHelp) return;
    // The false argument turns off exceptions: malformed text yields a discarded value, which the
    // next test catches together with valid JSON that is no object, such as [1].
    auto j = nlohmann::json::parse(userData, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::Debug::LogError("AIHelpUpdateUserInfo: the user data is not a JSON object, nothing sent");
        return;
    }
    UserConfig c;
    // For example {"userId":42,"userName":"Ann"} gives roleId "42" and roleName "Ann", while
    // serverId and userTags stay without a value.
    c.roleId = Member(j, "userId");
    c.roleName = Member(j, "userName");
    c.serverId = Member(j, "serverId");
    c.userTags = Member(j, "userTag");
    c.customData = customData;
    AIHelp->UpdateUserInfo(c);
}

void SDKHelper::AIHelpResetUserInfo() {
    if (AIHelp) AIHelp->ResetUserInfo();
}

}  // namespace vaskor::platform

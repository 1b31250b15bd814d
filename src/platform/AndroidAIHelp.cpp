/*
 * Forwards support operations to the Android activity taken at construction and logs them once the
 * call has returned. The operations differ in the Java method name and the argument list they give
 * to Call. Its false answer skips the log line, and a Java exception passes through to the caller
 * and skips it too. ShowUrl stays outside this path.
 */
#include "platform/AndroidAIHelp.h"

#include "engine/Console.h"
#include "platform/PlatformHelper.h"

namespace vaskor::platform {

using engine::JavaArg;

namespace {

JavaArg Int(Intent v) { return JavaArg::Int(static_cast<int32_t>(v)); }
JavaArg Int(Moment v) { return JavaArg::Int(static_cast<int32_t>(v)); }
// Keeps a missing text apart from an empty one, a difference the logged text form loses.
JavaArg OptText(const std::optional<std::string>& t) { return t ? JavaArg::Text(*t) : JavaArg::NullText(); }

void Logged(std::string_view operation) { engine::Debug::Log(operation); }
void Logged(std::string_view operation, const std::string& record) {
    engine::Debug::Log(std::string(operation) + " " + record);
}

}  // namespace

// The activity is fetched once and never refreshed; an object built while there is none stays
// without one for its whole life.
AndroidAIHelp::AndroidAIHelp() : javaObject_(engine::AndroidActivity::Current()) {}

bool AndroidAIHelp::Call(std::string_view method, std::initializer_list<JavaArg> args) {
    if (!javaObject_) {
        if (!warnedNoActivity_)
            engine::Debug::LogWarning("AndroidAIHelp: no Android activity, \"" + std::string(method) +
                                      "\" and later customer-support calls do nothing");
        // The flag belongs to the object, so a newly made one warns again.
        warnedNoActivity_ = true;
        return false;
    }
    // The span only borrows the caller's list, whose elements live until the end of the calling
    // expression; it must not be kept beyond this call.
    javaObject_->Call(method, std::span<const JavaArg>(args.begin(), args.size()));
    return true;
}

void AndroidAIHelp::ShowConversation() {
    if (Call("ShowAIHelpConversationDefault")) Logged("ShowConversation");
}

void AndroidAIHelp::ShowConversation(const FAQConfig& c) {
    // Arguments go by position, so their order and kinds have to match the Java method. openId and
    // moment are not sent, although the logged record prints them.
    if (Call("ShowAIHelpConversation", {JavaArg::Flag(c.human), Int(c.intent), JavaArg::Text(c.welcome)}))
        Logged("ShowConversation", c.ToString());
}

void AndroidAIHelp::ShowAllFaqSections() {
    if (Call("ShowAIHelpFAQDefault")) Logged("ShowAllFaqSections");
}

void AndroidAIHelp::ShowAllFaqSections(const FAQConfig& c) {
    if (Call("ShowAIHelpFAQ", {JavaArg::Flag(c.human), Int(c.intent), Int(c.moment), JavaArg::Text(c.welcome)}))
        Logged("ShowAllFaqSections", c.ToString());
}

void AndroidAIHelp::ShowFaqSection(const std::string& sectionId) {
    if (Call("ShowAIHelpFAQTypeDefault", {JavaArg::Text(sectionId)})) Logged("ShowFaqSection");
}

void AndroidAIHelp::ShowFaqSection(const FAQConfig& c) {
    // Here openId carries the section id and stands before the welcome text; swapping the two
    // would still compile, as both are texts.
    if (Call("ShowAIHelpFAQType", {JavaArg::Flag(c.human), Int(c.intent), Int(c.moment), JavaArg::Text(c.openId),
                                   JavaArg::Text(c.welcome)}))
        Logged("ShowFaqSection", c.ToString());
}

void AndroidAIHelp::ShowSingleFaq(const std::string& faqId) {
    if (Call("ShowAIHelpFAQGivenDefault", {JavaArg::Text(faqId)})) Logged("ShowSingleFaq");
}

void AndroidAIHelp::ShowSingleFaq(const FAQConfig& c) {
    if (Call("ShowAIHelpFAQGiven", {JavaArg::Flag(c.human), Int(c.intent), Int(c.moment), JavaArg::Text(c.openId),
                                    JavaArg::Text(c.welcome)}))
        Logged("ShowSingleFaq", c.ToString());
}

void AndroidAIHelp::ShowOperation() {
    if (Call("ShowAIHelpOperationDefault")) Logged("ShowOperation");
}

void AndroidAIHelp::ShowOperation(const OperationConfig& c) {
    // The page is chosen by the integer openIndex, which stays -1 if the caller never set it.
    // moment appears only in the log.
    if (Call("ShowAIHelpOperation", {JavaArg::Flag(c.human), Int(c.intent), JavaArg::Int(c.openIndex),
                                     JavaArg::Text(c.title), JavaArg::Text(c.welcome)}))
        Logged("ShowOperation", c.ToString());
}

void AndroidAIHelp::UpdateUserInfo(const UserConfig& c) {
    PlatformHelper* hub = PlatformHelper::instance();
    // The token is read from the hub at each update, so a later update picks up a changed one.
    // Without a hub an empty text is sent, not null.
    const std::string pushToken = hub ? hub->GetAndroidDeviceTokenId() : std::string();
    if (Call("AIHelpUpdateUserInfo",
             {OptText(c.roleId), OptText(c.roleName), OptText(c.serverId), OptText(c.userTags), OptText(c.customData),
              JavaArg::Flag(true), JavaArg::Text(pushToken), JavaArg::Int(static_cast<int32_t>(PushPlatform::FIREBASE))}))
        Logged("UpdateUserInfo", c.ToString());
}

void AndroidAIHelp::ResetUserInfo() {
    if (Call("AIHelpResetUserInfo")) Logged("ResetUserInfo");
}

// Needs no activity, so it logs even where the other operations do nothing.
void AndroidAIHelp::ShowUrl(const std::string& url) { engine::Debug::Log("AIHelp ShowUrl:" + url); }

}  // namespace vaskor::platform

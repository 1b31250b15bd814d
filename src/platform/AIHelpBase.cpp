/*
 * Builds the text forms that the support classes append to their log lines. The record methods
 * join their fields through the small helpers above them, so flags, missing texts and enumerations
 * read the same in every record. Texts go in unescaped: a comma inside a welcome text looks just
 * like a field separator.
 */
#include "platform/AIHelpBase.h"

namespace vaskor::platform {

namespace {

const char* Flag(bool v) { return v ? "True" : "False"; }
// The result is a reference, so the empty fallback has to be static; a local string would dangle.
// A missing text and an empty one print alike.
const std::string& Text(const std::optional<std::string>& t) {
    static const std::string kEmpty;
    return t ? *t : kEmpty;
}

}  // namespace

std::string ToString(Intent v) {
    switch (v) {
        case Intent::BOT_SUPPORT: return "BOT_SUPPORT";
        case Intent::HUMAN_SUPPORT: return "HUMAN_SUPPORT";
    }
    // Reached when an integer outside the enumeration was cast to it: 7 prints as "7".
    return std::to_string(static_cast<int32_t>(v));
}

std::string ToString(Moment v) {
    switch (v) {
        case Moment::NEVER: return "NEVER";
        case Moment::ALWAYS: return "ALWAYS";
        case Moment::ANSWER_PAGE: return "ANSWER_PAGE";
        case Moment::AFTER_MARKING: return "AFTER_MARKING";
    }
    return std::to_string(static_cast<int32_t>(v));
}

std::string ToString(PushPlatform v) {
    switch (v) {
        case PushPlatform::APNS: return "APNS";
        case PushPlatform::FIREBASE: return "FIREBASE";
        case PushPlatform::JIGUANG: return "JIGUANG";
        case PushPlatform::GETUI: return "GETUI";
    }
    return std::to_string(static_cast<int32_t>(v));
}

std::string FAQConfig::ToString() const {
    // The platform:: prefix is needed because the member ToString hides the free overloads inside
    // this method.
    return "openId:" + openId + ", human:" + Flag(human) + " , intent:" + platform::ToString(intent) +
           " moment:" + platform::ToString(moment) + ", welcome:" + welcome;
}

std::string OperationConfig::ToString() const {
    return "openId:" + std::to_string(openIndex) + ", human:" + Flag(human) + ", title:" + title +
           ", intent:" + platform::ToString(intent) + ", moment:" + platform::ToString(moment) + ", welcome:" + welcome;
}

std::string UserConfig::ToString() const {
    return "roleId:" + Text(roleId) + ", roleName:" + Text(roleName) + ", serverId:" + Text(serverId) +
           ", userTags:" + Text(userTags) + ", customData:" + Text(customData);
}

}  // namespace vaskor::platform

#pragma once
// Customer support through the support SDK on the device: the player's
// conversation with staff or a bot, the FAQ pages and operation pages. The
// SDK facade makes one customer-support object for its platform on every SDK
// initialisation reply (AndroidAIHelp, IOSAIHelp, WinAIHelp) and builds the
// small records below for it.
//
// Text forms of the records (flags as "True"/"False", enumerations by name,
// a missing text as ""):
//   FAQConfig        "openId:{0}, human:{1} , intent:{2} moment:{3}, welcome:{4}"
//   OperationConfig  "openId:{0}, human:{1}, title:{2}, intent:{3}, moment:{4}, welcome:{5}"
//                    ({0} is openIndex)
//   UserConfig       "roleId:{0}, roleName:{1}, serverId:{2}, userTags:{3}, customData:{4}"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vaskor::platform {

enum class Intent : int32_t { BOT_SUPPORT = 1, HUMAN_SUPPORT = 2 };
enum class Moment : int32_t { NEVER = 1, ALWAYS = 2, ANSWER_PAGE = 3, AFTER_MARKING = 4 };
enum class PushPlatform : int32_t { APNS = 1, FIREBASE = 2, JIGUANG = 3, GETUI = 4 };

// The name of a value; a number outside the enumeration prints as the number.
std::string ToString(Intent v);
std::string ToString(Moment v);
std::string ToString(PushPlatform v);

struct FAQConfig {
    std::string openId;
    bool human = false;
    Intent intent = Intent::BOT_SUPPORT;
    Moment moment = Moment::ANSWER_PAGE;
    std::string welcome;

    explicit FAQConfig(bool human) : human(human) {}
    std::string ToString() const;
};

struct OperationConfig {
    int32_t openIndex = -1;
    bool human = false;
    std::string title;
    Intent intent = Intent::BOT_SUPPORT;
    Moment moment = Moment::ANSWER_PAGE;
    std::string welcome;

    explicit OperationConfig(bool human) : human(human) {}
    std::string ToString() const;
};

// Texts may be missing (a null text on the native side).
struct UserConfig {
    std::optional<std::string> roleId;
    std::optional<std::string> roleName;
    std::optional<std::string> serverId;
    std::optional<std::string> userTags;
    std::optional<std::string> customData;

    std::string ToString() const;
};

class AIHelpBase {
public:
    virtual ~AIHelpBase() = default;

    virtual void ShowConversation() = 0;
    virtual void ShowConversation(const FAQConfig& config) = 0;
    virtual void ShowAllFaqSections() = 0;
    virtual void ShowAllFaqSections(const FAQConfig& config) = 0;
    virtual void ShowFaqSection(const std::string& sectionId) = 0;
    virtual void ShowFaqSection(const FAQConfig& config) = 0;
    virtual void ShowSingleFaq(const std::string& faqId) = 0;
    virtual void ShowSingleFaq(const FAQConfig& config) = 0;
    virtual void ShowOperation() = 0;
    virtual void ShowOperation(const OperationConfig& config) = 0;
    virtual void UpdateUserInfo(const UserConfig& config) = 0;
    virtual void ResetUserInfo() = 0;
    virtual void ShowUrl(const std::string& url) = 0;
    virtual void SetPushTokenAndPlatform(const std::string& pushToken, PushPlatform platform) {}
    virtual void SetSDKInterfaceOrientationMask(int32_t mask) {}
    virtual void SetUploadLogPath(const std::string& path) {}
    virtual void SetSDKAppearanceMode(int32_t mode) {}

    // The object's text form: its class name.
    virtual std::string_view ToString() const = 0;
};

}  // namespace vaskor::platform

// The platform hub's push operations: forwarded to the push front, whose
// answers come back here and go to scripts as keyed callbacks.
#include <string>

#include "platform/JPushSDKImpl.h"
#include "platform/PlatformHelper.h"

namespace vaskor::platform {

namespace {

// The answer of one query kind as keyed callbacks of the hub, if it is still
// there when the answer comes.
struct Keys {
    const char* success;
    const char* failure;
};
constexpr Keys kGetAlias{"JPushGetAliasSuccessCB", "JPushGetAliasFailureCB"};
constexpr Keys kSetAlias{"JPushSetAliasSuccessCB", "JPushSetAliasFailureCB"};
constexpr Keys kGetTags{"JPushGetTagsSuccessCB", "JPushGetTagsFailureCB"};
constexpr Keys kSetTags{"JPushSetTagsSuccessCB", "JPushSetTagsFailureCB"};

// Serves the two setters, whose answer is a code with no data. The getters build their own
// callbacks because they must also pass on a value.
JPushSDKImpl::CodeCallback CodeAnswer(engine::Ref<PlatformHelper> hub, Keys keys) {
    // The hub is captured as a Ref, not a raw pointer, because the answer may come after the hub
    // is gone; get() then gives null and the answer is dropped. The keys are copied by value and
    // point to string literals, so they outlive the call.
    return [hub, keys](int32_t code) {
        PlatformHelper* h = hub.get();
        if (!h) return;
        // Code 0 calls the success key without an argument. Another code goes to the failure key
        // as decimal text, so 6002 arrives as "6002".
        if (code == 0) h->Call(keys.success, std::nullopt);
        else h->Call(keys.failure, std::to_string(code));
    };
}

}  // namespace

// The one query here that returns its result directly, with no callback keys.
std::string PlatformHelper::JPushGetRegistrationId() { return JPushSDKImpl::Instance()->GetRegistrationId(); }

void PlatformHelper::JPushGetAlias() {
    // The Ref is made now, while this object exists, and tested again when the answer comes.
    JPushSDKImpl::Instance()->GetAlias([hub = engine::Ref<PlatformHelper>(this)](int32_t code, const std::string& alias) {
        PlatformHelper* h = hub.get();
        if (!h) return;
        if (code == 0) h->Call(kGetAlias.success, alias);
        else h->Call(kGetAlias.failure, std::to_string(code));
    });
}

void PlatformHelper::JPushSetAlias(const std::string& alias) {
    JPushSDKImpl::Instance()->SetAlias(alias, CodeAnswer(engine::Ref<PlatformHelper>(this), kSetAlias));
}

void PlatformHelper::JPushGetTags() {
    JPushSDKImpl::Instance()->GetTags(
        [hub = engine::Ref<PlatformHelper>(this)](int32_t code, const std::vector<std::string>& tags) {
            PlatformHelper* h = hub.get();
            if (!h) return;
            // On failure the tag list is ignored and scripts get just the code.
            if (code != 0) {
                h->Call(kGetTags.failure, std::to_string(code));
                return;
            }
            // Scripts receive the tags as one string: {"vip", "cn"} becomes "vip,cn". An empty
            // list still calls the success key, with an empty string.
            std::string joined;
            for (const auto& t : tags) joined += (joined.empty() ? "" : ",") + t;
            h->Call(kGetTags.success, joined);
        });
}

void PlatformHelper::JPushSetTags(const std::vector<std::string>& tags) {
    JPushSDKImpl::Instance()->SetTags(tags, CodeAnswer(engine::Ref<PlatformHelper>(this), kSetTags));
}

void PlatformHelper::JPushAddLocalNotification(int32_t nid, const std::string& title, const std::string& content,
                                               int32_t delaySecond, const std::string& jsonExtra) {
    JPushSDKImpl::Instance()->AddLocalNotification(nid, title, content, delaySecond, jsonExtra);
}

void PlatformHelper::JPushAddLocalNotificationByDate(int32_t nid, const std::string& title, const std::string& content,
                                                     int32_t year, int32_t mon, int32_t day, int32_t hour, int32_t min,
                                                     int32_t sec, const std::string& jsonExtra) {
    // The date parts go on exactly as scripts gave them; no range check or conversion is made
    // here.
    JPushSDKImpl::Instance()->AddLocalNotificationByDate(nid, title, content, year, mon, day, hour, min, sec, jsonExtra);
}

void PlatformHelper::JPushRemoveLocalNotification(int32_t nid) { JPushSDKImpl::Instance()->RemoveLocalNotification(nid); }

void PlatformHelper::JPushClearAllNotifications() { JPushSDKImpl::Instance()->ClearAllNotifications(); }

}  // namespace vaskor::platform

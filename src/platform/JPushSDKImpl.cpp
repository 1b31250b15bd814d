#include "platform/JPushSDKImpl.h"

#include <exception>

#include "engine/Console.h"
#include "engine/GameObject.h"
#include "platform/JPushAndroid.h"
#include "platform/JPushArgs.h"
#include "platform/PlatformHelper.h"

namespace vaskor::platform {

namespace {

// Logs the message, then reads it; a text that does not read is logged as
// an exception and `then` does not run.
template <class Args, class Then>
void Receive(const char* name, const std::string& json, Then then) {
    engine::Debug::Log(std::string(name) + " => " + json);
    Args args;
    try {
        args = Args::FromJson(json);
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
        return;
    }
    then(args);
}

}  // namespace

JPushSDKImpl::JPushSDKImpl() {
    OnNativeMessage("OnJPushAliasOperateResult", [this](const std::string& j) { OnJPushAliasOperateResult(j); });
    OnNativeMessage("OnJPushTagOperateResult", [this](const std::string& j) { OnJPushTagOperateResult(j); });
    OnNativeMessage("OnReceiveNotification", [this](const std::string& j) { OnReceiveNotification(j); });
    OnNativeMessage("OnReceiveMessage", [this](const std::string& j) { OnReceiveMessage(j); });
    OnNativeMessage("OnOpenNotification", [this](const std::string& j) { OnOpenNotification(j); });
}

JPushPlatform& JPushSDKImpl::JPush() {
    if (!jPush) {
        // Kept only once started: a start that failed (no vendor bridge yet)
        // is tried again on the next use instead of leaving a service that
        // never learnt where to send its messages.
        auto service = std::make_unique<JPushAndroid>();
        service->Init(gameObject()->name());
        jPush = std::move(service);
    }
    return *jPush;
}

int32_t JPushSDKImpl::NextSequence() {
    const int32_t n = sequence;
    sequence = static_cast<int32_t>(static_cast<uint32_t>(sequence) + 1u);  // wraps instead of overflowing
    return n;
}

void JPushSDKImpl::Init(bool isDebug) { JPush().SetDebug(isDebug); }

std::string JPushSDKImpl::GetRegistrationId() { return JPush().GetRegistrationId(); }

void JPushSDKImpl::GetAlias(AliasCallback callback) {
    getAliasSequence = NextSequence();
    getAliasCallback = std::move(callback);
    JPush().GetAlias(getAliasSequence);
}

void JPushSDKImpl::SetAlias(const std::string& alias, CodeCallback callback) {
    setAliasSequence = NextSequence();
    setAliasCallback = std::move(callback);
    JPush().SetAlias(setAliasSequence, alias);
}

void JPushSDKImpl::GetTags(TagsCallback callback) {
    getTagsSequence = NextSequence();
    getTagsCallback = std::move(callback);
    JPush().GetAllTags(getTagsSequence);
}

void JPushSDKImpl::SetTags(const std::vector<std::string>& tags, CodeCallback callback) {
    setTagsSequence = NextSequence();
    setTagsCallback = std::move(callback);
    JPush().SetTags(setTagsSequence, tags);
}

void JPushSDKImpl::AddLocalNotification(int32_t nid, const std::string& title, const std::string& content,
                                        int32_t delaySecond, const std::string& jsonExtra) {
    JPush().AddLocalNotification(nid, title, content, delaySecond, jsonExtra);
}

void JPushSDKImpl::AddLocalNotificationByDate(int32_t nid, const std::string& title, const std::string& content,
                                              int32_t year, int32_t mon, int32_t day, int32_t hour, int32_t min,
                                              int32_t sec, const std::string& jsonExtra) {
    JPush().AddLocalNotificationByDate(nid, title, content, year, mon, day, hour, min, sec, jsonExtra);
}

void JPushSDKImpl::RemoveLocalNotification(int32_t nid) { JPush().RemoveLocalNotification(nid); }

void JPushSDKImpl::ClearAllNotifications() { JPush().ClearAllNotifications(); }

// The callbacks are copied before they run: a callback may start a new query
// of its kind, which replaces the stored one.
void JPushSDKImpl::OnJPushAliasOperateResult(const std::string& json) {
    Receive<JPushAliasArgs>("OnJPushAliasOperateResult", json, [this](const JPushAliasArgs& a) {
        if (getAliasCallback && a.sequence == getAliasSequence) {
            auto cb = getAliasCallback;
            cb(a.code, a.alias);
        } else if (setAliasCallback && a.sequence == setAliasSequence) {
            auto cb = setAliasCallback;
            cb(a.code);
        }
    });
}

void JPushSDKImpl::OnJPushTagOperateResult(const std::string& json) {
    Receive<JPushTagArgs>("OnJPushTagOperateResult", json, [this](const JPushTagArgs& a) {
        if (getTagsCallback && a.sequence == getTagsSequence) {
            auto cb = getTagsCallback;
            cb(a.code, a.tag);
        } else if (setTagsCallback && a.sequence == setTagsSequence) {
            auto cb = setTagsCallback;
            cb(a.code);
        }
    });
}

void JPushSDKImpl::OnReceiveNotification(const std::string& json) {
    Receive<JPushNotifyArgs>("OnReceiveNotification", json, [](const JPushNotifyArgs&) {});
}

void JPushSDKImpl::OnReceiveMessage(const std::string& json) {
    Receive<JPushMessageArgs>("OnReceiveMessage", json, [](const JPushMessageArgs&) {});
}

void JPushSDKImpl::OnOpenNotification(const std::string& json) {
    Receive<JPushNotifyArgs>("OnOpenNotification", json, [](const JPushNotifyArgs&) {
        if (PlatformHelper* hub = PlatformHelper::instance()) hub->isPushOpenApp = 1;
    });
}

}  // namespace vaskor::platform

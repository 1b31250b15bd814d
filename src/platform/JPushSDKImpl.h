#pragma once
// The push front the platform hub calls: a scene-object singleton (the
// object "(singleton) JPushSDKImpl" unless a scene holds one) that numbers
// the alias and tag queries, matches the service's answers to the waiting
// callbacks, and receives the service's messages (JPushArgs.h) by its
// object's name.
//
// Numbers come from `sequence`, read then incremented, starting at 1. One
// query of each kind (alias read, alias write, tag read, tag write) waits at
// a time: a new one replaces the older one, whose answer is then dropped. A
// waiting callback stays after its answer, so a repeated answer calls it
// again. An answer whose number matches no waiting query is dropped.
//
// The push service object (JPushAndroid) is made on first use and handed
// this object's name. A message that does not read is logged and changes
// nothing. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/NativeMessages.h"
#include "platform/JPushPlatform.h"

namespace vaskor::platform {

class JPushSDKImpl : public core::GameObjectSingleton<JPushSDKImpl>, public engine::NativeMessageReceiver {
    ENGINE_CLASS("JPushSDKImpl")
public:
    using AliasCallback = std::function<void(int32_t code, const std::string& alias)>;
    using CodeCallback = std::function<void(int32_t code)>;
    using TagsCallback = std::function<void(int32_t code, const std::vector<std::string>& tags)>;

    JPushSDKImpl();

    // Made on first use (JPush()); a test may put its own in first.
    std::unique_ptr<JPushPlatform> jPush;
    int32_t sequence = 1;
    int32_t getAliasSequence = 0;
    AliasCallback getAliasCallback;
    int32_t setAliasSequence = 0;
    CodeCallback setAliasCallback;
    int32_t getTagsSequence = 0;
    TagsCallback getTagsCallback;
    int32_t setTagsSequence = 0;
    CodeCallback setTagsCallback;

    // The debug switch of the service (nothing in the client calls it).
    void Init(bool isDebug);
    std::string GetRegistrationId();
    void GetAlias(AliasCallback callback);
    void SetAlias(const std::string& alias, CodeCallback callback);
    void GetTags(TagsCallback callback);
    void SetTags(const std::vector<std::string>& tags, CodeCallback callback);
    void AddLocalNotification(int32_t nid, const std::string& title, const std::string& content, int32_t delaySecond,
                              const std::string& jsonExtra);
    void AddLocalNotificationByDate(int32_t nid, const std::string& title, const std::string& content, int32_t year,
                                    int32_t mon, int32_t day, int32_t hour, int32_t min, int32_t sec,
                                    const std::string& jsonExtra);
    void RemoveLocalNotification(int32_t nid);
    void ClearAllNotifications();

    // The service's messages (also reached by name as native messages).
    void OnJPushAliasOperateResult(const std::string& json);
    void OnJPushTagOperateResult(const std::string& json);
    void OnReceiveNotification(const std::string& json);
    void OnReceiveMessage(const std::string& json);
    void OnOpenNotification(const std::string& json);

    JPushPlatform& JPush();

private:
    int32_t NextSequence();
};

}  // namespace vaskor::platform

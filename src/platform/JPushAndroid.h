#pragma once
// The push service on Android: every operation is a call on the push
// vendor's Android bridge, a singleton the bridge class hands out through
// its static "getInstance" (kBridgeClass). The bridge is obtained on first
// use and kept; while the class is missing every use fails with
// engine::AndroidJavaException, which reaches the caller (a script sees a
// script error that the script boundary logs).
//
// Bridge calls, by method name:
//   Init(goName)        debug builds: "setDebug"(true) first; then
//                       "initPush"(goName), "requestPermission",
//                       "clearAllNotifications", "setLatestNotificationNumber"(5)
//   tags                "setTags" / "addTags" / "deleteTags"(sequence, {"Items":[...]})
//   local notices       "addLocalNotification"(0, content, title, nid, delay, extra)
//                       only for a delay > 0; "addLocalNotificationByDate"
//                       (0, content, title, nid, y, mon, d, h, min, s, extra)
//                       only for a date after the current UTC second.
// The leading 0 is the notification builder id; content comes before title.
// Integers are passed as 32-bit ints, texts as texts.

#include <functional>
#include <memory>
#include <string_view>

#include "engine/AndroidJavaObject.h"
#include "platform/JPushPlatform.h"

namespace vaskor::platform {

class JPushAndroid : public JPushPlatform {
public:
    static constexpr std::string_view kBridgeClass = "com.vaskor.push.JPushBridge";
    // The current UTC date-time, to the second.
    using UtcClock = std::function<engine::DateTime()>;

    explicit JPushAndroid(UtcClock utcNow = &engine::DateTime::UtcNow);

    void Init(const std::string& goName) override;
    void SetDebug(bool isDebug) override;
    std::string GetRegistrationId() override;
    void SetTags(int32_t sequence, const std::vector<std::string>& tags) override;
    void AddTags(int32_t sequence, const std::vector<std::string>& tags) override;
    void DeleteTags(int32_t sequence, const std::vector<std::string>& tags) override;
    void CleanTags(int32_t sequence) override;
    void GetAllTags(int32_t sequence) override;
    void CheckTagBindState(int32_t sequence, const std::string& tag) override;
    void SetAlias(int32_t sequence, const std::string& alias) override;
    void DeleteAlias(int32_t sequence) override;
    void GetAlias(int32_t sequence) override;
    void AddLocalNotification(int32_t nid, const std::string& title, const std::string& content, int32_t delaySecond,
                              const std::string& jsonExtra) override;
    void AddLocalNotificationByDate(int32_t nid, const std::string& title, const std::string& content, int32_t year,
                                    int32_t mon, int32_t day, int32_t hour, int32_t min, int32_t sec,
                                    const std::string& jsonExtra) override;
    void RemoveLocalNotification(int32_t nid) override;
    void ClearAllNotifications() override;
    bool StopPush() override;
    bool ResumePush() override;
    bool IsPushStopped() override;
    bool SetPushTime(const std::string& days, int32_t startHour, int32_t endHour) override;
    bool SetSilenceTime(int32_t startHour, int32_t startMinute, int32_t endHour, int32_t endMinute) override;
    bool InitCrashHandler() override;
    bool StopCrashHandler() override;
    bool GetConnectionState() override;

private:
    engine::AndroidJavaObject& Bridge();
    engine::JavaResult Call(std::string_view method, std::initializer_list<engine::JavaArg> args = {});

    UtcClock utcNow_;
    std::shared_ptr<engine::AndroidJavaObject> bridge_;
};

}  // namespace vaskor::platform

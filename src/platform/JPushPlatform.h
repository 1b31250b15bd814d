#pragma once
// The push service as the client sees it: one interface whose default
// bodies are neutral (nothing, "", false; true for the connection state),
// so that a platform without the service answers calmly. JPushAndroid is the
// one implementation that reaches a service.
//
// Alias and tag operations carry a sequence number chosen by the caller
// (JPushSDKImpl); the service answers each later with a message carrying the
// same number (JPushArgs.h).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/DateTime.h"

namespace vaskor::platform {

class JPushPlatform {
public:
    virtual ~JPushPlatform() = default;

    // `goName`: the scene object the service sends its messages to.
    virtual void Init(const std::string& goName) {}
    virtual void SetDebug(bool isDebug) {}
    virtual std::string GetRegistrationId() { return {}; }
    virtual void SetTags(int32_t sequence, const std::vector<std::string>& tags) {}
    virtual void AddTags(int32_t sequence, const std::vector<std::string>& tags) {}
    virtual void DeleteTags(int32_t sequence, const std::vector<std::string>& tags) {}
    virtual void CleanTags(int32_t sequence) {}
    virtual void GetAllTags(int32_t sequence) {}
    virtual void CheckTagBindState(int32_t sequence, const std::string& tag) {}
    virtual void SetAlias(int32_t sequence, const std::string& alias) {}
    virtual void DeleteAlias(int32_t sequence) {}
    virtual void GetAlias(int32_t sequence) {}
    virtual void AddLocalNotification(int32_t nid, const std::string& title, const std::string& content,
                                      int32_t delaySecond, const std::string& jsonExtra) {}
    // The date fields are read as UTC.
    virtual void AddLocalNotificationByDate(int32_t nid, const std::string& title, const std::string& content,
                                            int32_t year, int32_t mon, int32_t day, int32_t hour, int32_t min,
                                            int32_t sec, const std::string& jsonExtra) {}
    virtual void RemoveLocalNotification(int32_t nid) {}
    virtual void ClearAllNotifications() {}
    virtual bool StopPush() { return false; }
    virtual bool ResumePush() { return false; }
    virtual bool IsPushStopped() { return false; }
    // `days`: the weekdays the service may show notices on, as the service's
    // list text ("1,2,3").
    virtual bool SetPushTime(const std::string& days, int32_t startHour, int32_t endHour) { return false; }
    virtual bool SetSilenceTime(int32_t startHour, int32_t startMinute, int32_t endHour, int32_t endMinute) {
        return false;
    }
    virtual bool InitCrashHandler() { return false; }
    virtual bool StopCrashHandler() { return false; }
    virtual bool GetConnectionState() { return true; }

    // Seconds from 1970-01-01 00:00:00 to `time`, rounded to the nearest
    // whole second with halves to even. The fields are taken as they are:
    // no time-zone conversion.
    static int64_t GetTimestamp(const engine::DateTime& time);
};

}  // namespace vaskor::platform

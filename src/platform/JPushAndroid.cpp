/*
 * Forwards push requests to a single Java object, turning the arguments into JavaArg values in the
 * order the Java method takes them. The push methods go through Call, which gets the object from
 * Bridge; it is fetched on first use and then kept, so constructing this class touches no Java.
 * Local notifications are checked here first, and those not due in the future are dropped without
 * a Java call.
 */
#include "platform/JPushAndroid.h"

#include <nlohmann/json.hpp>

#include "engine/Console.h"

namespace vaskor::platform {

using engine::JavaArg;

namespace {

// The bridge reads a tag list as an object holding the array under "Items".
JavaArg TagsArg(const std::vector<std::string>& tags) {
    // Tags a and b become {"Items":["a","b"]}; an empty vector still gives the object, with an
    // empty array. dump throws on a tag that is not valid UTF-8.
    return JavaArg::Text(nlohmann::json{{"Items", tags}}.dump());
}

// 1900 divides by 100 but not by 400, so it is no leap year; 2000 is one.
bool IsLeap(int32_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

bool ValidDate(int32_t y, int32_t mon, int32_t d, int32_t h, int32_t min, int32_t s) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Has to come before the table lookup: a month outside 1 to 12 would index past kDays.
    if (y < 1 || y > 9999 || mon < 1 || mon > 12 || d < 1) return false;
    // February 2024 gives 28 + 1 = 29, February 2023 stays at 28.
    const int last = kDays[mon - 1] + (mon == 2 && IsLeap(y) ? 1 : 0);
    return d <= last && h >= 0 && h <= 23 && min >= 0 && min <= 59 && s >= 0 && s <= 59;
}

}  // namespace

JPushAndroid::JPushAndroid(UtcClock utcNow) : utcNow_(std::move(utcNow)) {}

// bridge_ is set only once getInstance has given an object, so after a throw the next call tries
// again.
engine::AndroidJavaObject& JPushAndroid::Bridge() {
    if (!bridge_) {
        engine::AndroidJavaClass bridgeClass(kBridgeClass);  // throws while the class is missing
        auto instance = bridgeClass.CallStatic("getInstance").AsObject();
        if (!instance) throw engine::AndroidJavaException(std::string(kBridgeClass) + ".getInstance answered null");
        bridge_ = std::move(instance);
    }
    return *bridge_;
}

// The span points into the caller's argument list, which lasts only until the calling statement
// ends.
engine::JavaResult JPushAndroid::Call(std::string_view method, std::initializer_list<JavaArg> args) {
    return Bridge().Call(method, std::span<const JavaArg>(args.begin(), args.size()));
}

// Debug output is switched on before initPush so that it covers the start-up too. The first call
// here may also be the one that fetches the bridge; if that throws, the remaining steps do not
// run.
void JPushAndroid::Init(const std::string& goName) {
    if (engine::Debug::isDebugBuild()) Call("setDebug", {JavaArg::Flag(true)});
    Call("initPush", {JavaArg::Text(goName)});
    Call("requestPermission");
    Call("clearAllNotifications");
    Call("setLatestNotificationNumber", {JavaArg::Int(5)});
}

void JPushAndroid::SetDebug(bool isDebug) { Call("setDebug", {JavaArg::Flag(isDebug)}); }

std::string JPushAndroid::GetRegistrationId() { return Call("getRegistrationId").AsText(); }

// The sequence number is passed through unchanged, and nothing is returned to the caller, here or
// in the other tag and alias methods.
void JPushAndroid::SetTags(int32_t sequence, const std::vector<std::string>& tags) {
    Call("setTags", {JavaArg::Int(sequence), TagsArg(tags)});
}
void JPushAndroid::AddTags(int32_t sequence, const std::vector<std::string>& tags) {
    Call("addTags", {JavaArg::Int(sequence), TagsArg(tags)});
}
void JPushAndroid::DeleteTags(int32_t sequence, const std::vector<std::string>& tags) {
    Call("deleteTags", {JavaArg::Int(sequence), TagsArg(tags)});
}
void JPushAndroid::CleanTags(int32_t sequence) { Call("cleanTags", {JavaArg::Int(sequence)}); }
void JPushAndroid::GetAllTags(int32_t sequence) { Call("getAllTags", {JavaArg::Int(sequence)}); }
void JPushAndroid::CheckTagBindState(int32_t sequence, const std::string& tag) {
    Call("checkTagBindState", {JavaArg::Int(sequence), JavaArg::Text(tag)});
}
void JPushAndroid::SetAlias(int32_t sequence, const std::string& alias) {
    Call("setAlias", {JavaArg::Int(sequence), JavaArg::Text(alias)});
}
void JPushAndroid::DeleteAlias(int32_t sequence) { Call("deleteAlias", {JavaArg::Int(sequence)}); }
void JPushAndroid::GetAlias(int32_t sequence) { Call("getAlias", {JavaArg::Int(sequence)}); }

void JPushAndroid::AddLocalNotification(int32_t nid, const std::string& title, const std::string& content,
                                        int32_t delaySecond, const std::string& jsonExtra) {
    if (delaySecond <= 0) return;
    // Java takes the content before the title, the reverse of this method's parameters. Both are
    // text, so a swap would still compile.
    Call("addLocalNotification", {JavaArg::Int(0), JavaArg::Text(content), JavaArg::Text(title), JavaArg::Int(nid),
                                  JavaArg::Int(delaySecond), JavaArg::Text(jsonExtra)});
}

// An impossible date is logged as an error, while a valid one that has already passed is dropped
// silently further down.
void JPushAndroid::AddLocalNotificationByDate(int32_t nid, const std::string& title, const std::string& content,
                                              int32_t year, int32_t mon, int32_t day, int32_t hour, int32_t min,
                                              int32_t sec, const std::string& jsonExtra) {
    if (!ValidDate(year, mon, day, hour, min, sec)) {
        engine::Debug::LogError("JPush AddLocalNotificationByDate: no such date " + std::to_string(year) + "-" +
                                std::to_string(mon) + "-" + std::to_string(day) + " " + std::to_string(hour) + ":" +
                                std::to_string(min) + ":" + std::to_string(sec) + ", nothing scheduled");
        return;
    }
    engine::DateTime at;
    at.year = year;
    at.month = mon;
    at.day = day;
    at.hour = hour;
    at.minute = min;
    at.second = sec;
    // Both times go through the same conversion, so the difference is 0 when the date equals the
    // clock's reading, and that counts as too late.
    if (GetTimestamp(at) - GetTimestamp(utcNow_()) <= 0) return;
    Call("addLocalNotificationByDate",
         {JavaArg::Int(0), JavaArg::Text(content), JavaArg::Text(title), JavaArg::Int(nid), JavaArg::Int(year),
          JavaArg::Int(mon), JavaArg::Int(day), JavaArg::Int(hour), JavaArg::Int(min), JavaArg::Int(sec),
          JavaArg::Text(jsonExtra)});
}

void JPushAndroid::RemoveLocalNotification(int32_t nid) { Call("removeLocalNotification", {JavaArg::Int(nid)}); }
void JPushAndroid::ClearAllNotifications() { Call("clearAllNotifications"); }

// The answer is a fixed true once the Java call returns and says nothing of its effect;
// ResumePush, SetPushTime, SetSilenceTime and the crash handler methods answer the same way.
// IsPushStopped asks the bridge for the state.
bool JPushAndroid::StopPush() {
    Call("stopPush");
    return true;
}
bool JPushAndroid::ResumePush() {
    Call("resumePush");
    return true;
}
bool JPushAndroid::IsPushStopped() { return Call("isPushStopped").AsFlag(); }
// Days and hours go to Java unchecked, so a caller must pass values the bridge accepts.
bool JPushAndroid::SetPushTime(const std::string& days, int32_t startHour, int32_t endHour) {
    Call("setPushTime", {JavaArg::Text(days), JavaArg::Int(startHour), JavaArg::Int(endHour)});
    return true;
}
bool JPushAndroid::SetSilenceTime(int32_t startHour, int32_t startMinute, int32_t endHour, int32_t endMinute) {
    Call("setSilenceTime",
         {JavaArg::Int(startHour), JavaArg::Int(startMinute), JavaArg::Int(endHour), JavaArg::Int(endMinute)});
    return true;
}
bool JPushAndroid::InitCrashHandler() {
    Call("initCrashHandler");
    return true;
}
bool JPushAndroid::StopCrashHandler() {
    Call("stopCrashHandler");
    return true;
}
// Reports the bridge's own answer at the time of the call; nothing is cached here.
bool JPushAndroid::GetConnectionState() { return Call("getConnectionState").AsFlag(); }

}  // namespace vaskor::platform

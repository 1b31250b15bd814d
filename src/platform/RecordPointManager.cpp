/*
 * Reports named progress events along two routes: a JSON record to the SDK facade and a form query
 * to an installed sender. RecordPoinWithLocal numbers the event, fills the query from stored
 * preferences and the facade, passes engine errors through AdmitError and then calls the sender.
 * AdmitError works on a set of message hashes, a queue that gives their age and a ring of send
 * times, which ResetErrorLimit clears together. Update events go to the facade alone and touch
 * none of that state.
 */
#include "platform/RecordPointManager.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "core/CommTools.h"
#include "core/Config.h"
#include "core/PathHelper.h"
#include "engine/Application.h"
#include "engine/Console.h"
#include "engine/PlayerPrefs.h"
#include "platform/SDKHelper.h"

namespace vaskor::platform {

namespace {

constexpr std::string_view kSocketError = "Game_Socket_Error";
constexpr std::string_view kMotorError = "Game_Motor_Error";

// The order fixes the step numbers: "Game_SDKLaunch_over" is 1, "Game_Start" is 6 and
// "Game_Socket_Error" is 53. A name inserted in the middle would renumber all those after it.
constexpr std::string_view kEvents[] = {
    "Game_SDKLaunch_over",
    "Game_Check_Update",
    "Game_Start_Update",
    "Game_Update_Fail",
    "Game_End_Update",
    "Game_Start",
    "Game_Get_Announcement_Fail",
    "Game_Get_Announcement",
    "Game_Sdk_Login",
    "Game_Get_Server_List",
    "Game_Get_Server_List_Fail",
    "Game_Get_Server_List_Succ",
    "Game_Select_Server",
    "Game_User_Login",
    "Game_User_Login_Fail",
    "Game_Create_Role",
    "Game_Create_Role_Fail",
    "Game_Role_Login",
    "Game_Role_Login_Fail",
    "Game_Novice_Guide_Start_StepID",
    "Game_Novice_Guide_End_StepID",
    "Game_Novice_Guide_StepID",
    "Game_Task_Guide_StepID",
    "Game_Task_Over_GetReward_QuestId",
    "Game_Enter_Adventure_SceneId",
    "Game_Start_Adventure_Battle_StepID",
    "Game_End_Adventure_Battle_StepID",
    "Game_End_Adventure_Battle_StepID_Result",
    "Game_Enter_City",
    "Game_Build_Upgrade_Id_Level",
    "Game_Build_Upgrade_HasTime_Id_Level",
    "Game_Resources_Collect_Type",
    "Game_Recruit_Creature_Id_Num",
    "Game_Recruit_Creature_Time_Id_Num",
    "Game_Tech_Upgrade_Id_level",
    "Game_Tech_Upgrade_Time_Id_Level",
    "Game_Open_Guild",
    "Game_Add_Guild",
    "Game_Enter_BigMap",
    "Game_Fight_Start_Monster_Level",
    "Game_Fight_End_Monster_level_type",
    "Game_start_Collection_Type_Level",
    "Game_End_Collection_Type_Level",
    "Game_Start_PVP_Id_Level",
    "Game_End_PVP_Id_Type",
    "resource-update-start",
    "resource-update-success",
    "resource-update-fail",
    "resource-unzip-start",
    "resource-unzip-success",
    "resource-unzip-fail",
    "Game_Motor_Error",
    "Game_Socket_Error",
};
// Catches an added or lost name at compile time, but not two names that changed places.
static_assert(std::size(kEvents) == 53);

// A preference that was not stored yet reads as "0", so the field is still sent with a value.
std::string Pref(std::string_view key) { return engine::PlayerPrefs::GetString(key, "0"); }

}  // namespace

std::string RecordPointQuery::ToString() const {
    using core::PathHelper;
    std::string q;
    // Puts "&" between fields but not before the first, giving "step=6&machineId=0&..." for
    // example. Only the value is encoded: "a&b" becomes "a%26b".
    auto add = [&](std::string_view name, std::string_view value) {
        if (!q.empty()) q += '&';
        q += name;
        q += '=';
        q += PathHelper::PercentEncode(value);
    };
    add("step", std::to_string(step));
    add("machineId", machineId);
    add("user", user);
    add("message", message);
    add("sfrom", sfrom);
    add("accountId", accountId);
    add("level", std::to_string(level));
    add("type", std::to_string(type));
    add("version", version);
    add("sessionKey", sessionKey);
    add("ip", ip);
    return q;
}

RecordPointManager& RecordPointManager::Instance() {
    // Allocated once and not deleted, so the reference stays valid even while other static objects
    // are destroyed at exit.
    static RecordPointManager* m = new RecordPointManager();
    return *m;
}

RecordPointManager::RecordPointManager() : msgTable(std::begin(kEvents), std::end(kEvents)) {}

// A linear search that returns the first match. An unknown name gives 0 and does not stop the
// event from being reported.
int32_t RecordPointManager::Step(std::string_view name) const {
    for (size_t i = 0; i < msgTable.size(); ++i)
        if (msgTable[i] == name) return static_cast<int32_t>(i + 1);
    return 0;
}

void RecordPointManager::RecordPoinWithLocal(const std::string& param, const std::string& extraMsg) {
    if (!isOpen) return;
    RecordPointQuery q;
    q.step = Step(param);
    q.user = Pref("ZandorUserId");
    q.accountId = Pref("ZandorAccountId");
    q.sessionKey = Pref("ZandorSessionKey");
    q.ip = Pref("ZandorClientip");
    // "Game_Create_Role" with the extra text "42" becomes "Game_Create_Role::42".
    q.message = extraMsg.empty() ? param : param + "::" + extraMsg;
    const bool engineError = param == kMotorError;
    // For the two error events, or without a facade, this block is skipped and machineId and sfrom
    // keep their defaults "0" and "1".
    if (SDKHelper* sdk = SDKHelper::instance(); sdk && param != kSocketError && !engineError) {
        // The ordered variant writes the keys in the order they were added; the plain json type
        // would sort them.
        nlohmann::ordered_json record;
        record["eventType"] = q.message;
        record["extension"] = extraMsg;
        sdk->RecordPoint(record.dump());
        q.machineId = sdk->deviceId;
        q.sfrom = sdk->channelid();
    }
    q.type = engineError ? 2 : 1;
    q.version = core::CommTools::Version();
    const std::string url = core::Config::Instance().GetString("RecodePointURL");
    engine::Debug::Log("=========000000打点数据========" + q.message);
    // Tested on the message before any dropped count is added; with the count in it, a repeated
    // error would hash differently and pass as new. A refused error leaves preMsg unchanged.
    if (engineError && !AdmitError(q.message)) return;
    preMsg = q.message;
    // The count joins the outgoing text only, after preMsg was set, and starts again from 0.
    if (engineError && heldBack_ > 0) {
        q.message += "\r\ndropped_reports=" + std::to_string(heldBack_);
        heldBack_ = 0;
    }
    engine::Debug::Log("=========开始打点数据========" + q.message);
    if (!sender) {
        if (!warnedNoSender_) engine::Debug::LogWarning("RecordPointManager: no HTTP sender, funnel events are not sent");
        warnedNoSender_ = true;
        return;
    }
    sender(url, q);
}

double RecordPointManager::Now() const {
    if (clock) return clock();
    // A steady clock does not jump when the system time is changed, so the 60 s window keeps its
    // length.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool RecordPointManager::AdmitError(const std::string& message) {
    const uint64_t hash = std::hash<std::string>{}(message);
    // A repeat is counted but takes no place in the ring, so it does not use up the rate
    // allowance.
    if (sentErrors_.count(hash)) {
        ++heldBack_;
        return false;
    }
    // The oldest of the last ErrorsPerMinute sends sits where the next goes.
    double& slot = sentAt_[sentCount_ % sentAt_.size()];
    const double now = Now();
    // Until the ring is full its unused slots hold no send time and are not compared. After ten
    // sends the slot is that of the first: if it went out at 0 s, an eleventh error is refused at
    // 59 s and admitted at 60 s. A refused message is not remembered, so it may go out later.
    if (sentCount_ >= sentAt_.size() && now - slot < 60.0) {
        ++heldBack_;
        return false;
    }
    slot = now;
    ++sentCount_;
    // The set answers the lookup and the queue remembers the order; both must receive and lose the
    // same hashes.
    sentErrors_.insert(hash);
    sentOrder_.push_back(hash);
    // The 1025th hash pushes out the oldest, whose message may then be sent again.
    if (sentOrder_.size() > kRemembered) {
        sentErrors_.erase(sentOrder_.front());
        sentOrder_.pop_front();
    }
    return true;
}

void RecordPointManager::ResetErrorLimit() {
    sentErrors_.clear();
    sentOrder_.clear();
    sentAt_ = {};
    sentCount_ = 0;
    heldBack_ = 0;
}

void RecordPointManager::RecordUpdatePoinWithLocal(const std::string& type, const std::string& extraMsg1,
                                                   const std::string& extraMsg2, const std::string& extraMsg3) {
    SDKHelper* sdk = SDKHelper::instance();
    if (!sdk) return;
    nlohmann::ordered_json record;
    record["eventType"] = type;
    // An empty text leaves out its key without renumbering the others: with only extraMsg2 given,
    // the record holds "param2" and no "param1".
    if (!extraMsg1.empty()) record["param1"] = extraMsg1;
    if (!extraMsg2.empty()) record["param2"] = extraMsg2;
    if (!extraMsg3.empty()) record["param3"] = extraMsg3;
    const std::string json = record.dump();
    engine::Debug::Log("=========热更打点向sdk上报========" + json);
    sdk->RecordPoint(json);
}

bool RecordPointManager::checkNet() const {
    switch (engine::Application::internetReachability()) {
        case engine::NetworkReachability::ReachableViaLocalAreaNetwork:
            engine::Debug::Log("RecordPointManager.CheckNet >> 当前网络环境为wifi环境!");
            return true;
        case engine::NetworkReachability::ReachableViaCarrierDataNetwork:
            engine::Debug::Log("RecordPointManager.CheckNet >> 当前网络环境为移动网络环境!");
            return true;
        case engine::NetworkReachability::NotReachable:
            engine::Debug::LogError("RecordPointManager.CheckNet >> Error:当前网络不可用!");
            return false;
    }
    // Reached only by a value that matches none of the cases above, which counts as no network.
    engine::Debug::LogError("RecordPointManager.CheckNet >> Error:网络信息错误!");
    return false;
}

}  // namespace vaskor::platform

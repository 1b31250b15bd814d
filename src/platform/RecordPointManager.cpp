#include "platform/RecordPointManager.h"

#include <nlohmann/json.hpp>

#include "engine/Console.h"
#include "platform/PlatformHelper.h"
#include "platform/SDKHelper.h"

namespace vaskor::platform {

RecordPointManager& RecordPointManager::Instance() {
    static RecordPointManager* m = new RecordPointManager();
    return *m;
}

void RecordPointManager::RecordPoinWithLocal(const std::string& param, const std::string& extraMsg) {
    if (!enabled) return;
    const std::string message = extraMsg.empty() ? param : param + "::" + extraMsg;
    if (param == "Game_Motor_Error") {
        if (message == lastMessage_) return;
        lastMessage_ = message;
    }
    if (!sender) {
        if (!warned_) engine::Debug::LogWarning("RecordPointManager: no HTTP manager, funnel events are not sent");
        warned_ = true;
        return;
    }
    ++sent_;
    sender(param, message);
}

void RecordPointManager::RecordUpdatePoinWithLocal(const std::string& type, const std::string& extraMsg1,
                                                   const std::string& extraMsg2, const std::string& extraMsg3) {
    if (!SDKHelper::instance() || !sdkEvent) return;
    nlohmann::json record = {{"eventType", type}};
    if (!extraMsg1.empty()) record["param1"] = extraMsg1;
    if (!extraMsg2.empty()) record["param2"] = extraMsg2;
    if (!extraMsg3.empty()) record["param3"] = extraMsg3;
    sdkEvent(record.dump());
}

}  // namespace vaskor::platform

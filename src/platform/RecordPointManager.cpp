#include "platform/RecordPointManager.h"

#include "engine/Console.h"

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

}  // namespace vaskor::platform

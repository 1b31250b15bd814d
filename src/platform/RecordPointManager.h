#pragma once
// The funnel-event reporter, as far as the launcher uses it so far: the
// environment step's exception hook reports "Game_Motor_Error" with the
// exception's text. An event goes to the installed sender (the one-shot HTTP
// component sends the funnel query to the build configuration's
// "RecodePointURL"); a "Game_Motor_Error" whose message equals the previous
// report's is not sent again. Without a sender nothing is sent (the first
// such report says so on the console). The event table, the SDK's event
// call and the partner analytics come with the funnel-event subsystem.

#include <cstdint>
#include <functional>
#include <string>

namespace vaskor::platform {

class RecordPointManager {
public:
    // message: param, or param + "::" + extraMsg when a detail is given.
    using Sender = std::function<void(const std::string& param, const std::string& message)>;

    static RecordPointManager& Instance();

    bool enabled = true;
    Sender sender;

    void RecordPoinWithLocal(const std::string& param, const std::string& extraMsg);

    // Reports handed to the sender.
    int64_t sent() const { return sent_; }

private:
    std::string lastMessage_;
    int64_t sent_ = 0;
    bool warned_ = false;
};

}  // namespace vaskor::platform

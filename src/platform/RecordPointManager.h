#pragma once
// The funnel-event reporter: one process-wide instance, main thread only.
//
// An event is numbered by its place in a fixed table of 53 names (1-based;
// 0 for a name outside it). RecordPoinWithLocal passes it, except the two
// error events "Game_Socket_Error" and "Game_Motor_Error", to the publisher
// SDK as the JSON record {"eventType": message, "extension": extra} through
// the facade (SDKHelper::RecordPoint), and hands the funnel query (see
// RecordPointQuery) to the installed sender for a POST to the build
// configuration's "RecodePointURL". The environment step installs a sender
// over the one-shot HTTP component; the result is not awaited. Without a
// sender nothing leaves the client (the first such report warns once).
//
// A "Game_Motor_Error" whose message equals the last reported message
// (`preMsg`, set by every reported event) is not sent again; any other event
// in between lets it through.
//
// Logs carry the event's message only, never the query: it holds the
// session key.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vaskor::platform {

// The funnel query: eleven form fields in this order, each value
// percent-encoded (RFC 3986) before joining, so an extra text holding "&",
// "=", "+" or a line break keeps its field.
struct RecordPointQuery {
    int32_t step = 0;
    std::string machineId = "0";
    std::string user;
    std::string message;
    std::string sfrom = "1";
    std::string accountId;
    int32_t level = 0;
    int32_t type = 1;
    std::string version;
    std::string sessionKey;
    std::string ip;

    std::string ToString() const;
};

class RecordPointManager {
public:
    // The endpoint and the query; query.ToString() is the form body.
    using Sender = std::function<void(const std::string& url, const RecordPointQuery& query)>;

    static RecordPointManager& Instance();

    bool isOpen = true;
    // The message text of the last funnel event that was reported.
    std::string preMsg;
    // Event names; an event's step is its 1-based position.
    std::vector<std::string> msgTable;

    Sender sender;

    // 1-based position in msgTable, 0 when absent.
    int32_t Step(std::string_view name) const;

    // One funnel event; an empty extra text gives the bare name as message.
    void RecordPoinWithLocal(const std::string& param, const std::string& extraMsg = {});
    // The content update's own progress events, to the SDK only: the record
    // {"eventType": type, "param1".."param3"} (each only when not empty)
    // through the facade; nothing without the facade.
    void RecordUpdatePoinWithLocal(const std::string& type, const std::string& extraMsg1,
                                   const std::string& extraMsg2, const std::string& extraMsg3);
    // Whether the network is reachable (Wi-Fi or carrier data); logs which.
    bool checkNet() const;

private:
    RecordPointManager();
    bool warnedNoSender_ = false;
};

}  // namespace vaskor::platform

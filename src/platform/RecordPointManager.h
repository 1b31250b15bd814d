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
// Engine errors ("Game_Motor_Error", one per exception the engine logs) are
// limited, so that a script failing every frame cannot flood the funnel
// service: a message already sent in this run is not sent again, at most
// `ErrorsPerMinute` go out in any 60 s, and the next one that goes out
// carries the count of those held back since the one before, as the line
// "\r\ndropped_reports=N" at the end of its message. `preMsg` is still set by
// every reported event; other events are never held back.
//
// Logs carry the event's message only, never the query: it holds the
// session key.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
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

    static constexpr int ErrorsPerMinute = 10;
    // Seconds on a steady clock for the engine-error limit; the process's
    // steady clock when empty.
    std::function<double()> clock;
    // Forgets which engine errors were sent and the held-back count.
    void ResetErrorLimit();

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
    // Whether an engine error with this message may go out now; counts the
    // ones held back.
    bool AdmitError(const std::string& message);
    double Now() const;

    bool warnedNoSender_ = false;
    // Hashes of the engine errors sent, the oldest forgotten first once
    // `kRemembered` are kept.
    static constexpr size_t kRemembered = 1024;
    std::unordered_set<uint64_t> sentErrors_;
    std::deque<uint64_t> sentOrder_;
    // When the last ErrorsPerMinute engine errors went out (a ring).
    std::array<double, ErrorsPerMinute> sentAt_{};
    size_t sentCount_ = 0;
    uint64_t heldBack_ = 0;
};

}  // namespace vaskor::platform

#pragma once
// Receiver of a connection's events, always called on the main thread, in
// the order the events were raised. The script layer plugs a script function
// in through CallbackerListener: every event becomes one call of the held
// callback with the arguments the scripts know:
//   ("net_connect", 0)        connected; both threads run
//   ("net_exception", 100)    connect failed
//   ("net_disconnect", 101)   the peer closed the connection
//   ("net_exception", 101)    the receive side failed
//   ("net_exception", 102)    the send side failed
//   ("net_data", text)        a message arrived
//   ("net_test", ms, sent)    a speed-test message was sent (true) or
//                             arrived (false, right after its "net_data")

#include <memory>
#include <string_view>

#include "core/Callbacker.h"

namespace vaskor::net {

class ISocketListener {
public:
    virtual ~ISocketListener() = default;
    // "net_connect", "net_exception" or "net_disconnect" with its code.
    virtual void OnSocketEvent(std::string_view eventDesc, int code) = 0;
    virtual void OnSocketData(std::string_view text) = 0;
    virtual void OnSocketTest(double milliseconds, bool sent) = 0;
};

// Forwards every event to a callback holder (the script function's holder
// in the script layer). The holder is released when the listener goes, that
// is when its connection is destroyed.
class CallbackerListener final : public ISocketListener {
public:
    // The caller keeps the holder alive for the listener's life.
    explicit CallbackerListener(core::Callbacker* callback) : callback_(callback) {}
    // The listener shares the holder and keeps it alive until it has
    // released it (pooled script holders are shared objects).
    explicit CallbackerListener(std::shared_ptr<core::Callbacker> callback)
        : owner_(std::move(callback)), callback_(owner_.get()) {}
    ~CallbackerListener() override;
    CallbackerListener(const CallbackerListener&) = delete;
    CallbackerListener& operator=(const CallbackerListener&) = delete;

    void OnSocketEvent(std::string_view eventDesc, int code) override;
    void OnSocketData(std::string_view text) override;
    void OnSocketTest(double milliseconds, bool sent) override;

private:
    std::shared_ptr<core::Callbacker> owner_;  // empty for a borrowed holder
    core::Callbacker* callback_;
};

}  // namespace vaskor::net

#pragma once
// Hand-over from a connection's worker threads to the main thread. Every
// log line, funnel report and event goes through engine::MainThread::Post,
// so it runs in a later frame in the order it was queued (at once when
// queued on the main thread).
//
// Events carry the number of the connect attempt that raised them and are
// dropped on delivery when that attempt was abandoned (Close, a newer
// Connect) or the connection was destroyed: a closed connection does not
// call its listener again, and a released listener is never called. The one
// exception is the receive thread's outcome in the middle of a body, which
// reaches a closed connection's listener too, unless the attempt was
// silenced (a new Connect closed it). Log lines and
// funnel reports are delivered whatever became of the connection.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "net/SocketListener.h"

namespace vaskor::net {

// What the main-thread work of a connection shares with the connection.
// Main thread only.
struct ConnectionCore {
    std::unique_ptr<ISocketListener> listener;
    uint64_t generation = 0;  // the current connect attempt
    bool released = false;    // the connection is gone
    int depth = 0;            // listener calls in progress

    // Calls fn(listener) when attempt `generation` is still current (or,
    // with `evenIfAbandoned`, whenever the connection still has its
    // listener); a listener released during the call is deleted after it
    // returns.
    template <class Fn>
    void Deliver(uint64_t gen, Fn&& fn, bool evenIfAbandoned = false) {
        if (released || !listener || (gen != generation && !evenIfAbandoned)) return;
        struct Depth {
            ConnectionCore& c;
            ~Depth() {
                if (--c.depth == 0 && c.released) c.listener.reset();
            }
        } guard{*this};
        ++depth;
        fn(*listener);
    }
};

// Funnel-event reporter (the platform's record points). Main thread.
using RecordPointHandler = std::function<void(std::string_view eventName, std::string_view extra)>;

class EventPort {
public:
    EventPort(std::weak_ptr<ConnectionCore> core, uint64_t generation, bool logBodies)
        : core_(std::move(core)), generation_(generation), logBodies_(logBodies) {}

    // eventDesc: one of SocketDefine's. `evenIfAbandoned`: delivered also
    // when the attempt was closed meanwhile (a receive cut off in a body).
    void Event(std::string_view eventDesc, int code, bool evenIfAbandoned = false) const;
    void Data(std::string text, bool speedTest, double milliseconds) const;
    void Test(double milliseconds, bool sent) const;
    void Info(std::string text) const;
    void Warning(std::string text) const;
    void Error(std::string text) const;
    // Reports "Game_Socket_Error" with the detail text.
    void RecordPoint(std::string detail) const;

    uint64_t generation() const { return generation_; }
    // No event of this attempt reaches the listener any more, not even the
    // cut-off body's (a new Connect closes the old attempt this way). Main
    // thread; shared by every copy of the port.
    void Silence() const { *silenced_ = true; }

    // Process-wide, set by the platform layer (none: reports are dropped).
    static void SetRecordPointHandler(RecordPointHandler handler);
    static void ReportOnMainThread(std::string_view eventName, std::string_view extra);

private:
    std::weak_ptr<ConnectionCore> core_;
    uint64_t generation_;
    bool logBodies_;
    // Written and read on the main thread only (Silence, delivery); the
    // worker threads only copy the pointer.
    std::shared_ptr<bool> silenced_ = std::make_shared<bool>(false);
};

}  // namespace vaskor::net

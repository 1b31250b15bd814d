/*
 * Wraps each event, log line and report in a closure and posts it to the main thread. Closures for
 * the listener hold the connection core weakly along with the attempt's generation, so a queued
 * one neither keeps the connection alive nor reaches a newer attempt by mistake. Whether the
 * listener is called is decided on delivery, not when queuing.
 */
#include "net/EventPort.h"

#include "core/Logman.h"
#include "engine/Dispatcher.h"

namespace vaskor::net {
namespace {

// A function-local static, so the handler exists as soon as anyone sets or reads it.
RecordPointHandler& Handler() {
    static RecordPointHandler handler;  // main thread only
    return handler;
}

}  // namespace

void EventPort::SetRecordPointHandler(RecordPointHandler handler) { Handler() = std::move(handler); }

void EventPort::ReportOnMainThread(std::string_view eventName, std::string_view extra) {
    if (Handler()) Handler()(eventName, extra);
}

void EventPort::Event(std::string_view eventDesc, int code, bool evenIfAbandoned) const {
    // eventDesc is captured as a view, not copied, so its characters must still exist when the
    // closure runs.
    engine::MainThread::Post([core = core_, gen = generation_, silenced = silenced_, eventDesc, code, evenIfAbandoned] {
        // Checked here because evenIfAbandoned lets an event past the generation test; Data and
        // Test do not use that exception and rely on the generation alone.
        if (*silenced) return;
        if (auto c = core.lock())
            c->Deliver(gen, [&](ISocketListener& l) { l.OnSocketEvent(eventDesc, code); }, evenIfAbandoned);
    });
}

void EventPort::Data(std::string text, bool speedTest, double ms) const {
    engine::MainThread::Post([core = core_, gen = generation_, logBodies = logBodies_, text = std::move(text), speedTest, ms] {
        auto c = core.lock();
        // Repeats part of Deliver's test up front, so a text of an abandoned attempt is not logged
        // as handed over. The locked pointer c also keeps the core alive through both deliveries
        // below.
        if (!c || c->released || c->generation != gen) return;
        if (core::Logman::SocketLogEnable) {
            // Message texts can hold account data: only their length goes to
            // the log unless body logging is switched on for debugging.
            if (logBodies)
                core::Logman::Log("[Network] call to lua content:" + text);
            else
                core::Logman::Log("[Network] call to lua content length:" + std::to_string(text.size()));
        }
        c->Deliver(gen, [&](ISocketListener& l) { l.OnSocketData(text); });
        // Checked again: the data handler may have closed the connection.
        if (speedTest) c->Deliver(gen, [&](ISocketListener& l) { l.OnSocketTest(ms, false); });
    });
}

void EventPort::Test(double ms, bool sent) const {
    engine::MainThread::Post([core = core_, gen = generation_, ms, sent] {
        if (auto c = core.lock()) c->Deliver(gen, [&](ISocketListener& l) { l.OnSocketTest(ms, sent); });
    });
}

void EventPort::Info(std::string text) const {
    engine::MainThread::Post([text = std::move(text)] { core::Logman::Log(text); });
}

void EventPort::Warning(std::string text) const {
    engine::MainThread::Post([text = std::move(text)] { core::Logman::LogWarning(text); });
}

void EventPort::Error(std::string text) const {
    engine::MainThread::Post([text = std::move(text)] { core::Logman::LogError(text); });
}

void EventPort::RecordPoint(std::string detail) const {
    // ReportOnMainThread is static, so the closure needs nothing from this port, which may be gone
    // by then.
    engine::MainThread::Post([detail = std::move(detail)] { ReportOnMainThread("Game_Socket_Error", detail); });
}

}  // namespace vaskor::net

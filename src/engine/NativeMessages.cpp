#include "engine/NativeMessages.h"

#include <deque>
#include <mutex>
#include <vector>

#include "engine/Console.h"
#include "engine/Dispatcher.h"
#include "engine/Engine.h"
#include "engine/Engine_private.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {

bool NativeMessageReceiver::ReceiveNativeMessage(std::string_view method, const std::string& text) {
    auto it = handlers_.find(method);
    if (it == handlers_.end() || !it->second) return false;
    // A copy: the handler may replace itself.
    Handler h = it->second;
    h(text);
    return true;
}

bool NativeMessageReceiver::HandlesNativeMessage(std::string_view method) const {
    auto it = handlers_.find(method);
    return it != handlers_.end() && it->second;
}

void NativeMessageReceiver::OnNativeMessage(std::string method, Handler handler) {
    handlers_[std::move(method)] = std::move(handler);
}

namespace {

struct Message {
    std::string objectName;
    std::string method;
    std::string text;
    // The frame it was sent in, for messages sent on the main thread (they
    // wait for the next frame); -1 for other threads (any later pump).
    int sentInFrame = -1;
};

std::mutex gMessagesMutex;
std::deque<Message> gQueue;
std::once_flag gHookOnce;

// A run that ends drops what it did not deliver: the next run is a new
// process as far as the native side is concerned. Registered from the main
// thread only (the engine's hook list is main-thread state): by the first
// main-thread send or the first delivery, whichever comes first.
void EnsureShutdownHook() {
    std::call_once(gHookOnce, [] {
        Engine::AddHook(EngineHook::Shutdown, [] {
            std::lock_guard lock(gMessagesMutex);
            gQueue.clear();
        });
    });
}

size_t Deliver(const Message& m) {
    std::vector<std::pair<Ref<Component>, NativeMessageReceiver*>> receivers;
    bool objectFound = false;
    for (GameObject* go : Engine::AllGameObjects()) {
        if (go->IsDestroyed() || !go->activeInHierarchy() || go->name() != m.objectName) continue;
        objectFound = true;
        for (const auto& c : go->components()) {
            if (c->IsDestroyed()) continue;
            auto* r = dynamic_cast<NativeMessageReceiver*>(c.get());
            if (r && r->HandlesNativeMessage(m.method)) receivers.emplace_back(Ref<Component>(c.get()), r);
        }
    }
    if (receivers.empty()) {
        Debug::Log(objectFound ? "NativeMessages: no handler of " + m.method + " on " + m.objectName + ", dropped"
                               : "NativeMessages: no object " + m.objectName + " for " + m.method + ", dropped");
        return 0;
    }
    for (auto& [ref, r] : receivers) {
        // A handler before this one may have destroyed it.
        if (!ref.get()) continue;
        Engine::Guarded([&, r = r] { r->ReceiveNativeMessage(m.method, m.text); });
    }
    return 1;
}

}  // namespace

void NativeMessages::Send(std::string objectName, std::string method, std::string text) {
    const bool onMain = MainThread::IsCurrent();
    if (onMain) EnsureShutdownHook();
    const int frame = onMain ? Time::frameCount() : -1;
    {
        std::lock_guard lock(gMessagesMutex);
        gQueue.push_back(Message{std::move(objectName), std::move(method), std::move(text), frame});
    }
    if (!onMain) {
        // Runs at the start of the next frame; a pump finding nothing to do
        // (an earlier one took its message) costs one lock.
        MainThread::Post([] { DeliverPending(); });
        return;
    }
    // Posting from the main thread would run at once; a frame task runs at
    // the start of a later frame (and is skipped while still in this one).
    detail::AddFrameTask([frame] {
        if (Time::frameCount() <= frame) return false;
        DeliverPending();
        return true;
    });
}

size_t NativeMessages::DeliverPending() {
    EnsureShutdownHook();
    const int now = Time::frameCount();
    std::deque<Message> batch;
    {
        std::lock_guard lock(gMessagesMutex);
        // Send order is kept: stop at the first message of the current frame.
        while (!gQueue.empty() && gQueue.front().sentInFrame < now) {
            batch.push_back(std::move(gQueue.front()));
            gQueue.pop_front();
        }
    }
    size_t delivered = 0;
    for (const Message& m : batch) delivered += Deliver(m);
    return delivered;
}

size_t NativeMessages::Pending() {
    std::lock_guard lock(gMessagesMutex);
    return gQueue.size();
}

}  // namespace engine

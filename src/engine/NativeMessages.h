#pragma once
// Messages from the native side to scene objects: (object name, method,
// text), sent from any thread. They are delivered on the main thread at the
// start of the next frame, in send order: every component of every active
// scene object named exactly `objectName` that registered a handler for
// `method` gets the text, objects in creation order and components in their
// order on the object. A message that finds no such object, or no handler on
// the objects of that name, is dropped with a log line.
//
// A component takes part by deriving from NativeMessageReceiver as well as
// from its engine base, and registering its handlers (usually in its
// constructor or Awake):
//
//   class Bridge : public engine::MonoBehaviour, public engine::NativeMessageReceiver {
//       void Awake() override { OnNativeMessage("ViewChange", [this](const std::string& t) { ... }); }
//   };
//   engine::NativeMessages::Send("VaskorSDK", "ViewChange", "1");   // any thread
//
// Each handler is called guarded: what it throws is logged and the next
// receiver still gets the message.

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class NativeMessageReceiver {
public:
    using Handler = std::function<void(const std::string& text)>;
    virtual ~NativeMessageReceiver() = default;

    // Calls the handler of `method`; false when there is none.
    bool ReceiveNativeMessage(std::string_view method, const std::string& text);
    bool HandlesNativeMessage(std::string_view method) const;

protected:
    // Registers (or replaces) the handler of `method`. Main thread only.
    void OnNativeMessage(std::string method, Handler handler);

private:
    std::map<std::string, Handler, std::less<>> handlers_;
};

struct NativeMessages {
    // Queues the message; callable from any thread.
    static void Send(std::string objectName, std::string method, std::string text);
    // Delivers the messages sent before the current frame began (main thread;
    // the frame driver's dispatch does it by itself). Answers how many were
    // delivered to at least one handler.
    static size_t DeliverPending();
    // Messages queued and not yet delivered.
    static size_t Pending();
};

}  // namespace engine

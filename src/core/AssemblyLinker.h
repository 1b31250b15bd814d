#pragma once
// Static message bus from the content-update code to the launcher and its
// panels, so the lower code reaches them without depending on them.
//
// Messages and their parameter maps (a missing key reads as absent: panel id
// 0, empty text):
//   OpenUI 0               "PanelId" (int32_t), "content", "okCallBack"
//                          (std::function<void()>), "ok", optionally
//                          "cancelCallBack" and "cancel", "txtTitle"; the map
//                          is the panel's parameter map
//   CloseUI 1              "PanelId"
//   RecordPoint 2          "param" (funnel event name), optionally "extraMsg"
//   RecordUpdatePoint 3    "param", "extraMsg1", "extraMsg2", "extraMsg3"
//   SetUpdateAPPVersion 4  "isUpdate" ("1" for yes, anything else no)
// Texts are std::string values.
//
// Listeners are called in registration order; one may be registered more
// than once. Main thread only; no lock. A listener that throws stops the
// send: the exception reaches the sender and later listeners are not called.

#include <any>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vaskor::core {

enum class MessageDefine : int32_t { OpenUI = 0, CloseUI = 1, RecordPoint = 2, RecordUpdatePoint = 3, SetUpdateAPPVersion = 4 };

using MessageParams = std::map<std::string, std::any, std::less<>>;

// A listener: a target object and one of its methods, or a free function.
// Two listeners are the same when target and method are the same.
class AssemblyMessage {
public:
    using Fn = void (*)(MessageDefine, const MessageParams&);

    AssemblyMessage(Fn fn) : fn_([fn](MessageDefine id, const MessageParams& p) { fn(id, p); }) {
        std::memcpy(method_.data(), &fn, sizeof fn);
    }
    template <class T>
    AssemblyMessage(T* target, void (T::*method)(MessageDefine, const MessageParams&))
        : target_(target), fn_([target, method](MessageDefine id, const MessageParams& p) { (target->*method)(id, p); }) {
        static_assert(sizeof method <= sizeof(Key));
        std::memcpy(method_.data(), &method, sizeof method);
    }

    bool SameAs(const AssemblyMessage& o) const { return target_ == o.target_ && method_ == o.method_; }
    void operator()(MessageDefine id, const MessageParams& p) const { fn_(id, p); }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    const void* target_ = nullptr;
    Key method_{};
    std::function<void(MessageDefine, const MessageParams&)> fn_;
};

class AssemblyLinker {
public:
    static void AddListener(AssemblyMessage listen);
    // Removes the last registration of the same listener; nothing when none.
    static void RemoveListener(const AssemblyMessage& listen);
    static void Send(MessageDefine MessageId, const MessageParams& param);
    static size_t ListenerCount();
    static void RemoveAllListeners();

    // Typed reads of a parameter map: the value when present with that type,
    // else the absent value (0, "", empty function).
    static int32_t GetInt(const MessageParams& p, std::string_view key);
    static std::string GetText(const MessageParams& p, std::string_view key);
    static std::function<void()> GetCallback(const MessageParams& p, std::string_view key);
};

}  // namespace vaskor::core

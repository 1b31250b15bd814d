#pragma once
// Listener lists of the UI controls (a button's click, a slider's value
// change, ...).
//
// Two kinds of listener, called in this order on Invoke:
//   persistent  authored on the template; RemoveAllListeners keeps them
//   runtime     added by code with AddListener; removed by id or all at once
// Each kind is called in the order it was added. A listener may add or remove
// listeners (itself included) while the event runs: a removed listener that
// has not yet run in this call is skipped, one added during the call first
// runs on the next Invoke. Invoke may re-enter (a listener changing the same
// control); the inner call sees the list as it is then.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine::ui {

// Id of one added listener; 0 is never handed out.
using ListenerId = uint64_t;

namespace listener_ids {
inline ListenerId NextListenerId() {
    static ListenerId next = 0;  // main thread only, like the rest of the UI
    return ++next;
}
}  // namespace listener_ids

template <class... Args>
class UIEvent {
public:
    using Fn = std::function<void(Args...)>;

    ListenerId AddListener(Fn fn) { return Add(runtime_, std::move(fn)); }
    // Listeners authored on a template (kept by RemoveAllListeners).
    ListenerId AddPersistentListener(Fn fn) { return Add(persistent_, std::move(fn)); }

    // True when a listener with that id was found (runtime or persistent).
    bool RemoveListener(ListenerId id) { return Remove(runtime_, id) || Remove(persistent_, id); }
    // Removes every runtime listener; persistent ones stay.
    void RemoveAllListeners() {
        for (auto& e : runtime_) e->removed = true;
        removedPending_ = removedPending_ || !runtime_.empty();
        Compact();
    }

    size_t GetListenerCount() const { return Live(runtime_); }
    size_t GetPersistentEventCount() const { return Live(persistent_); }

    void Invoke(Args... args) {
        ++invoking_;
        if (!persistent_.empty()) Call(persistent_, args...);
        Call(runtime_, args...);
        if (--invoking_ == 0) {
            Compact();
        }
    }

private:
    struct Entry {
        ListenerId id;
        Fn fn;
        bool removed = false;
    };
    using List = std::vector<std::shared_ptr<Entry>>;

    ListenerId Add(List& list, Fn fn) {
        if (!fn) return 0;
        ListenerId id = listener_ids::NextListenerId();
        list.push_back(std::make_shared<Entry>(Entry{id, std::move(fn)}));
        return id;
    }
    bool Remove(List& list, ListenerId id) {
        for (auto& e : list)
            if (e->id == id && !e->removed) {
                e->removed = true;
                removedPending_ = true;
                Compact();
                return true;
            }
        return false;
    }
    void Compact() {
        if (invoking_ > 0) return;  // entries are dropped once the outer call ends
        if (!removedPending_) return;
        std::erase_if(persistent_, [](const std::shared_ptr<Entry>& e) { return e->removed; });
        std::erase_if(runtime_, [](const std::shared_ptr<Entry>& e) { return e->removed; });
        removedPending_ = false;
    }
    static size_t Live(const List& list) {
        size_t n = 0;
        for (auto& e : list) n += e->removed ? 0 : 1;
        return n;
    }
    void Call(List& list, Args&... args) {
        const size_t n = list.size();  // listeners added during the call wait for the next one
        for (size_t i = 0; i < n && i < list.size(); ++i) {
            // No entry is freed while the event runs (removal only marks
            // it), so the entry needs no share of its own for the call.
            Entry* e = list[i].get();
            if (!e->removed) e->fn(args...);
        }
    }

    List persistent_;
    List runtime_;
    int invoking_ = 0;
    bool removedPending_ = false;  // some entry is marked removed
};

}  // namespace engine::ui

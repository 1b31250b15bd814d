#pragma once
// Script observers by text id. An observer is a script table with one
// function; Dispatcher(id, ...) calls each observer of the id, in
// registration order, as function(table, params...). The centre owns the
// references it stores and releases them when it drops them; a handed-in
// reference it does not keep is released at once.
//
// A dispatch runs over the observers the id had when it began: an observer
// may register or unregister observers (itself included) while it runs; one
// removed before its turn is skipped, one added joins the next dispatch.
// Main thread only.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/lua/Lua.h"

namespace vaskor::script {

class NotificationCenter {
public:
    static NotificationCenter& Instance();

    void RegisterObserver(const std::string& id, engine::lua::LuaFunction func, engine::lua::LuaTable self);
    // An absent table removes every observer of the id.
    void UnregisterObserver(const std::string& id, std::optional<engine::lua::LuaTable> self);
    void ClearObservers();

    // Calls every observer of id with its table and the parameters (any
    // values a script can be handed). Script errors propagate as
    // engine::lua::LuaException.
    template <class... P>
    void Dispatcher(const std::string& id, const P&... params) {
        auto it = observers_.find(id);
        if (it == observers_.end()) return;
        // Copies: a call may drop any of them; the copy keeps the values
        // alive, the live list decides whether each still gets its call.
        const std::vector<Observer> snapshot = it->second.list;
        for (const Observer& o : snapshot) {
            if (!IsRegistered(id, o)) continue;
            if (o.table.IsAlive()) o.func.Call(o.table, params...);
        }
    }

    bool HasObservers(const std::string& id) const { return observers_.count(id) > 0; }
    size_t ObserverCount(const std::string& id) const;

private:
    struct Observer {
        engine::lua::LuaTable table;
        engine::lua::LuaFunction func;
    };
    struct Entry {
        std::vector<Observer> list;  // registration order
    };
    // The observer is still in id's live list (same table and function).
    bool IsRegistered(const std::string& id, const Observer& o) const;
    std::map<std::string, Entry, std::less<>> observers_;
};

void RegisterCoreScriptingArea(engine::lua::Registry& r);

}  // namespace vaskor::script

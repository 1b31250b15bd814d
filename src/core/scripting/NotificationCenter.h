#pragma once
// Script observers by text id. An observer is a script table with one
// function; Dispatcher(id, ...) calls each observer of the id, in
// registration order, as function(table, params...). The centre owns the
// references it stores and releases them when it drops them; a handed-in
// reference it does not keep is released at once.
//
// An observer must not register or unregister observers of the id being
// dispatched: the dispatch then stops with an error that reaches the caller
// of Dispatcher. Main thread only.

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/lua/Lua.h"

namespace vaskor::core {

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
        const uint64_t version = it->second.version;
        for (size_t i = 0; i < it->second.list.size(); ++i) {
            // Copies: the call may drop the observer.
            Observer o = it->second.list[i];
            if (o.table.IsAlive()) o.func.Call(o.table, params...);
            it = observers_.find(id);
            if (it == observers_.end() || it->second.version != version)
                throw std::logic_error("observers of \"" + id + "\" changed during its dispatch");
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
        uint64_t version = 0;
    };
    std::map<std::string, Entry, std::less<>> observers_;
    uint64_t nextVersion_ = 1;
};

void RegisterCoreScriptingArea(engine::lua::Registry& r);

}  // namespace vaskor::core

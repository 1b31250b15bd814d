/*
 * Keeps the script observers of each text id and decides when their references are released.
 * Registering appends to the id's list; unregistering releases and erases, and an id whose last
 * observer goes loses its map entry too, so HasObservers need only look for the key. A running
 * Dispatcher uses IsRegistered to check its snapshot against the live list.
 */
#include "script/NotificationCenter.h"

#include "core/Logman.h"

namespace vaskor::script {

using engine::lua::LuaFunction;
using engine::lua::LuaTable;

NotificationCenter& NotificationCenter::Instance() {
    static NotificationCenter* c = new NotificationCenter();
    return *c;
}

void NotificationCenter::RegisterObserver(const std::string& id, LuaFunction func, LuaTable self) {
    auto it = observers_.find(id);
    if (it != observers_.end()) {
        for (auto& o : it->second.list)
            if (o.table == self) {
                core::Logman::LogError("同一个LuaTable不支持多个处理方法");
                self.Dispose();
                func.Dispose();
                return;
            }
    } else {
        it = observers_.emplace(id, Entry{}).first;
    }
    it->second.list.push_back({std::move(self), std::move(func)});
}

void NotificationCenter::UnregisterObserver(const std::string& id, std::optional<LuaTable> self) {
    auto it = observers_.find(id);
    if (it == observers_.end()) {
        if (self) self->Dispose();
        return;
    }
    // A table that is handed in but no longer alive counts as absent: every observer of the id
    // goes, not one.
    if (!self || !self->IsAlive()) {
        for (auto& o : it->second.list) {
            o.table.Dispose();
            o.func.Dispose();
        }
        observers_.erase(it);
        return;
    }
    auto& list = it->second.list;
    for (auto o = list.begin(); o != list.end(); ++o)
        if (o->table == *self) {
            o->func.Dispose();
            o->table.Dispose();
            // Leave the loop at once, since erase invalidates o. One match is enough:
            // RegisterObserver refuses a second entry with the same table under an id.
            list.erase(o);
            break;
        }
    self->Dispose();
    if (list.empty()) observers_.erase(it);
}

void NotificationCenter::ClearObservers() {
    for (auto& [id, e] : observers_)
        for (auto& o : e.list) {
            o.table.Dispose();
            o.func.Dispose();
        }
    observers_.clear();
}

bool NotificationCenter::IsRegistered(const std::string& id, const Observer& o) const {
    auto it = observers_.find(id);
    if (it == observers_.end()) return false;
    // Table and function must both match, so a table registered again with another function during
    // a dispatch waits for the next one.
    for (const Observer& live : it->second.list)
        if (live.table == o.table && live.func == o.func) return true;
    return false;
}

size_t NotificationCenter::ObserverCount(const std::string& id) const {
    auto it = observers_.find(id);
    return it == observers_.end() ? 0 : it->second.list.size();
}

}  // namespace vaskor::script

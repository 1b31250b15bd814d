/*
 * Keeps one description per full type name and installs those descriptions into a Lua state.
 * Describe creates or finds an entry; Bind then works through a plan's lists and follows them with
 * what the ordered list holds beyond the plan, using a set of finished descriptions to pass over
 * those already placed. Eager classes are built at once, lazy ones get a package.preload entry
 * that builds them on require, and callback types get a constructor closure in their module. C++
 * exceptions in the script-facing functions become pending text, raised as a Lua error after the
 * C++ scope has closed.
 */
#include <unordered_set>

#include "engine/lua/Binder.h"
#include "engine/lua/ValueTypes.h"

namespace engine::lua {

namespace {

// Cuts at the last dot: "a.b.C" gives module "a.b" and short name "C". A name without a dot gets
// an empty module, which PushModule takes as the globals table.
void SplitName(const std::string& fullName, std::string& module, std::string& shortName) {
    auto dot = fullName.rfind('.');
    if (dot == std::string::npos) {
        module.clear();
        shortName = fullName;
    } else {
        module = fullName.substr(0, dot);
        shortName = fullName.substr(dot + 1);
    }
}

// Turns an exception into pending text and false, so that the caller raises the Lua error only
// after fn's C++ objects are destroyed; lua_error may jump past destructors.
template <class Fn>
bool TryCall(Fn&& fn) noexcept {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        SetPendingError(e.what());
    } catch (...) {
        SetPendingError("unknown C++ exception");
    }
    return false;
}

// package.preload entry of a lazy class. Upvalue: the description.
int LazyOpener(lua_State* L) {
    const auto* cls = static_cast<const ClassInfo*>(lua_touserdata(L, lua_upvalueindex(1)));
    bool ok;
    {
        // require keeps the returned table in package.loaded, so later requires of this name do
        // not come back here.
        ok = TryCall([&] { PushClassTable(L, cls); });
    }
    if (!ok) return RaisePendingError(L);
    return 1;
}

// A callback type's script constructor: (func) or (func, self).
int CallbackConstructor(lua_State* L) {
    const auto* cls = static_cast<const ClassInfo*>(lua_touserdata(L, lua_upvalueindex(1)));
    bool ok;
    {
        ok = TryCall([&] {
            if (lua_type(L, 1) != LUA_TFUNCTION)
                throw ScriptError(cls->fullName + ": bad argument #1 (function expected)");
            LuaTable self;
            // An explicit nil counts as a second argument and is refused; only leaving it out
            // gives an empty self.
            if (lua_gettop(L) >= 2) {
                if (lua_type(L, 2) != LUA_TTABLE) throw ScriptError(cls->fullName + ": bad argument #2 (table expected)");
                self = LuaTable::FromStack(L, 2);
            }
            if (!cls->constructibleFromFunction || !cls->pushFromFunction)
                throw ScriptError(cls->fullName + " cannot be built from a script function");
            LuaFunction fn = LuaFunction::FromStack(L, 1);
            // Both references are taken before the stack is cleared: the registry now keeps the
            // function and the table reachable.
            lua_settop(L, 0);
            cls->pushFromFunction(L, std::move(fn), std::move(self));
        });
    }
    if (!ok) return RaisePendingError(L);
    return 1;
}

void PlaceCallbackConstructor(lua_State* L, const ClassInfo* cls, const std::string& module, const std::string& name) {
    EnsureClass(L, cls);
    PushModule(L, module);
    lua_pushlstring(L, name.data(), name.size());
    lua_pushlightuserdata(L, const_cast<ClassInfo*>(cls));
    lua_pushcclosure(L, CallbackConstructor, 1);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

// Builds nothing yet. The package library must already be open, since the entry goes into its
// preload table.
void AddPreload(lua_State* L, const ClassInfo* cls) {
    lua_pushliteral(L, "package");
    lua_rawget(L, LUA_GLOBALSINDEX);
    lua_pushliteral(L, "preload");
    lua_rawget(L, -2);
    lua_pushlstring(L, cls->fullName.data(), cls->fullName.size());
    lua_pushlightuserdata(L, const_cast<ClassInfo*>(cls));
    lua_pushcclosure(L, LazyOpener, 1);
    lua_rawset(L, -3);
    lua_pop(L, 2);
}

}  // namespace

Registry& Registry::Instance() {
    static Registry* r = [] {
        // Registration has to use the reference it is given: entering Instance() again before this
        // initializer ends is undefined behaviour.
        auto* reg = new Registry();  // process lifetime: states keep pointers into it
        RegisterEngineTypes(*reg);
        return reg;
    }();
    return *r;
}

Registry::Registry() = default;

// The first description of a name fixes its kind; a later call returns the same object and ignores
// its own `kind`.
ClassInfo* Registry::Describe(const std::string& fullName, RowKind kind) {
    auto& slot = byName_[fullName];
    if (slot) return slot.get();
    slot = std::make_unique<ClassInfo>();
    slot->fullName = fullName;
    SplitName(fullName, slot->modulePath, slot->shortName);
    slot->kind = kind;
    byView_[slot->fullName] = slot.get();
    order_.push_back(slot.get());
    return slot.get();
}

ClassInfo* Registry::DescribeCallback(const std::string& module, const std::string& shortName, bool constructible) {
    std::string full = module.empty() ? shortName : module + "." + shortName;
    ClassInfo* c = Describe(full, RowKind::Eager);
    c->isCallback = true;
    c->constructibleFromFunction = constructible;
    c->modulePath = module;
    c->shortName.clear();  // the module gets the constructor, not the class table
    return c;
}

const ClassInfo* Registry::Find(std::string_view fullName) const {
    auto it = byView_.find(fullName);
    return it == byView_.end() ? nullptr : it->second;
}

const ClassInfo* Registry::FindCallback(std::string_view module, std::string_view shortName) const {
    std::string full = module.empty() ? std::string(shortName) : std::string(module) + "." + std::string(shortName);
    const ClassInfo* c = Find(full);
    return c && c->isCallback ? c : nullptr;
}

BindReport Registry::Bind(lua_State* L, const BindPlan& plan) const {
    StackGuard guard(L);
    BindReport rep;
    std::unordered_set<const ClassInfo*> done;

    for (const auto& m : plan.modules) {
        PushModule(L, m);
        lua_pop(L, 1);
        ++rep.modules;
    }
    // EnsureClass returns early for a class already built, for instance as the base of an earlier
    // one, but the class is still counted here.
    auto eager = [&](const ClassInfo* c) {
        EnsureClass(L, c);
        done.insert(c);
        ++rep.eager;
    };
    for (const auto& name : plan.eager) {
        const ClassInfo* c = Find(name);
        if (!c || c->isCallback) {
            rep.undescribed.push_back(name);
            continue;
        }
        eager(c);
    }
    // The plan outranks the described kind: an Eager class listed as lazy waits for the lazy pass
    // below.
    std::unordered_set<std::string_view> planLazy(plan.lazy.begin(), plan.lazy.end());
    for (const ClassInfo* c : order_)
        if (!done.count(c) && !c->isCallback && c->kind == RowKind::Eager && !planLazy.count(c->fullName)) eager(c);

    for (const auto& [module, name] : plan.callbacks) {
        const ClassInfo* c = FindCallback(module, name);
        if (!c) {
            rep.undescribed.push_back(module + "." + name);
            continue;
        }
        PlaceCallbackConstructor(L, c, module, name);
        done.insert(c);
        ++rep.callbacks;
    }
    for (const ClassInfo* c : order_) {
        if (done.count(c) || !c->isCallback) continue;
        // shortName was cleared, so the name is cut from the full one: "a.b.C" with module "a.b"
        // drops 3 + 1 characters and leaves "C".
        std::string name = c->fullName.substr(c->modulePath.empty() ? 0 : c->modulePath.size() + 1);
        PlaceCallbackConstructor(L, c, c->modulePath, name);
        done.insert(c);
        ++rep.callbacks;
    }

    for (const auto& name : plan.lazy) {
        const ClassInfo* c = Find(name);
        if (!c || c->isCallback) {
            rep.undescribed.push_back(name);
            continue;
        }
        // A class the plan lists as both eager and lazy stays eager and gets no preload entry.
        if (done.count(c)) continue;
        AddPreload(L, c);
        done.insert(c);
        ++rep.lazy;
    }
    for (const ClassInfo* c : order_) {
        if (done.count(c) || c->isCallback || c->kind != RowKind::Lazy) continue;
        AddPreload(L, c);
        done.insert(c);
        ++rep.lazy;
    }
    return rep;
}

}  // namespace engine::lua

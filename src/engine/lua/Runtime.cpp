/*
 * Carries C++ objects into Lua as userdata boxes and serves what scripts do with them. EnsureClass
 * builds a class table and an instance metatable per state, bases first, and files both in the
 * registry under addresses derived from the description. The push functions put objects into boxes
 * with that metatable and, except for value types, reuse a live box from a weak per-state cache.
 * Property access and overload dispatch run inside TryRun, whose pending message RaisePendingError
 * turns into a Lua error once C++ scopes have closed. The most derived registered class of an
 * object is remembered per thread until the number of descriptions changes.
 */
#include "engine/lua/Runtime.h"

#include <map>
#include <new>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "engine/lua/Binder.h"

namespace engine::lua {

namespace {
// Only the addresses of these two are used, as light userdata keys that cannot clash with a string
// or number key.
char kBoxMarker;
char kObjCacheKey;
// Holds one message between the failing C++ scope and RaisePendingError; a second failure before
// the raise replaces the first.
thread_local std::string tPendingError;

// Overload miss: its text is the whole message, without a member prefix.
struct NoOverload : ScriptError {
    using ScriptError::ScriptError;
};

// Runs fn; on failure stores the message (with the member prefix unless the
// error says it all) and answers false. Nothing escapes. `prefix` is a text
// or a function making it, called only on failure (no text is built on the
// hot path).
template <class Fn, class Prefix>
bool TryRun(Fn&& fn, int& n, Prefix&& prefix) noexcept {
    auto prefixText = [&]() -> std::string {
        if constexpr (std::is_invocable_v<Prefix>) return prefix();
        else return std::string(prefix);
    };
    // The order of the handlers matters: the first two pass their text on without the member
    // prefix, the general one adds it, as in "a.B.x: bad argument".
    try {
        n = fn();
        return true;
    } catch (const NoOverload& e) {
        SetPendingError(e.what());
    } catch (const LuaException& e) {
        // A nested script call failed: keep its traceback in the message.
        SetPendingError(std::string(e.what()));
    } catch (const std::exception& e) {
        // Building the prefix allocates and may throw in turn. An exception leaving this noexcept
        // function would end the program, hence the inner try with a short fallback text.
        try {
            std::string p = prefixText();
            SetPendingError(p.empty() ? std::string(e.what()) : p + ": " + e.what());
        } catch (...) {
            SetPendingError("out of memory");
        }
    } catch (...) {
        try {
            SetPendingError(prefixText() + ": unknown C++ exception");
        } catch (...) {
            SetPendingError("unknown C++ exception");
        }
    }
    return false;
}

// Registry slot of a class's table: the description address + 1 (the
// metatable is under the address itself).
void* ClassTableKey(const ClassInfo* cls) { return const_cast<char*>(reinterpret_cast<const char*>(cls)) + 1; }

// Pushes nil when this state has not built the class yet; EnsureClass uses that as its test.
void PushMetatable(lua_State* L, const ClassInfo* cls) {
    lua_pushlightuserdata(L, const_cast<ClassInfo*>(cls));
    lua_rawget(L, LUA_REGISTRYINDEX);
}

void PushObjCache(lua_State* L) {
    lua_pushlightuserdata(L, &kObjCacheKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1)) return;
    lua_pop(L, 1);
    lua_newtable(L);
    lua_newtable(L);
    // Weak values: the cache finds a box again while a script holds it, but does not itself keep
    // the box from being collected.
    lua_pushliteral(L, "v");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    lua_pushlightuserdata(L, &kObjCacheKey);
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

const ClassInfo* ClassUp(lua_State* L, int idx) { return static_cast<const ClassInfo*>(lua_touserdata(L, lua_upvalueindex(idx))); }

std::string MemberName(const ClassInfo* cls, lua_State* L, int keyIdx) {
    // The type is tested first because lua_tostring would change a number on the stack into a
    // string in place; other keys show as "?".
    const char* k = lua_type(L, keyIdx) == LUA_TSTRING ? lua_tostring(L, keyIdx) : "?";
    return cls->fullName + "." + k;
}

// The nearest class wins, so a static of a derived class hides one of the same name in its base.
const Property* FindStatic(const ClassInfo* cls, std::string_view key) {
    for (const ClassInfo* c = cls; c; c = c->base) {
        auto it = c->statics.find(key);
        if (it != c->statics.end()) return &it->second;
    }
    return nullptr;
}

// Raw lookup of key (at keyIdx) in the class tables of cls's base chain,
// starting at `from`. Leaves the value (or nil) on the stack.
void RawGetChain(lua_State* L, const ClassInfo* from, int keyIdx) {
    for (const ClassInfo* c = from; c; c = c->base) {
        lua_pushlightuserdata(L, ClassTableKey(c));
        lua_rawget(L, LUA_REGISTRYINDEX);
        // A base whose table this state has not built gives nil here and is passed over.
        if (lua_istable(L, -1)) {
            // keyIdx must be an absolute index, since a negative one would shift with the values
            // pushed in this loop.
            lua_pushvalue(L, keyIdx);
            lua_rawget(L, -2);
            lua_remove(L, -2);
            if (!lua_isnil(L, -1)) return;
        }
        lua_pop(L, 1);
    }
    lua_pushnil(L);
}

// Class table __index(t, k): statics of the chain, then base class tables.
int StaticIndex(lua_State* L) {
    const ClassInfo* cls = ClassUp(L, 1);
    if (lua_type(L, 2) == LUA_TSTRING) {
        if (const Property* p = FindStatic(cls, lua_tostring(L, 2)); p && p->get) {
            // The getter sees exactly the table and the key.
            lua_settop(L, 2);
            int n = 0;
            bool ok;
            {
                ok = TryRun([&] { return p->get(L); }, n, [&] { return MemberName(cls, L, 2); });
            }
            if (!ok) return RaisePendingError(L);
            return 1;
        }
    }
    // The search starts at the base because __index runs only after the raw lookup in the class's
    // own table has missed. An unknown name yields nil, not an error.
    RawGetChain(L, cls->base, 2);
    return 1;
}

// Runs only for keys absent from the class table. A static found anywhere in the base chain takes
// the write through its setter, so assigning through a derived class changes the base's static and
// does not create a copy.
int StaticNewIndex(lua_State* L) {
    const ClassInfo* cls = ClassUp(L, 1);
    if (lua_type(L, 2) == LUA_TSTRING) {
        if (const Property* p = FindStatic(cls, lua_tostring(L, 2))) {
            if (!p->set) {
                SetPendingError(MemberName(cls, L, 2) + " is read-only");
                return RaisePendingError(L);
            }
            int n = 0;
            bool ok;
            {
                ok = TryRun([&] { p->set(L); return 0; }, n, [&] { return MemberName(cls, L, 2); });
            }
            if (!ok) return RaisePendingError(L);
            return 0;
        }
    }
    // Scripts may extend a class table with functions of their own.
    lua_rawset(L, 1);
    return 0;
}

// Instance __index(obj, k). Upvalues: class table, description.
int InstanceIndex(lua_State* L) {
    const ClassInfo* cls = ClassUp(L, 2);
    // Numeric keys go to the indexer before any member lookup, and its own result count is
    // returned.
    if (lua_type(L, 2) == LUA_TNUMBER && cls->indexGet) {
        int n = 0;
        bool ok;
        {
            ok = TryRun([&] { return cls->indexGet(L); }, n, [&] { return cls->fullName + "[]"; });
        }
        if (!ok) return RaisePendingError(L);
        return n;
    }
    lua_pushvalue(L, 2);
    // A raw read of the class's own table: methods come first, without running that table's
    // metatable and its statics.
    lua_rawget(L, lua_upvalueindex(1));
    if (!lua_isnil(L, -1)) return 1;
    lua_pop(L, 1);
    if (lua_type(L, 2) == LUA_TSTRING) {
        auto it = cls->allProperties.find(std::string_view(lua_tostring(L, 2)));
        // Merged properties come after the class's own methods but before methods of its bases, so
        // a property hides a base method of the same name. One without a getter falls through to
        // the base tables.
        if (it != cls->allProperties.end() && it->second->get) {
            const Property* p = it->second;
            int n = 0;
            bool ok;
            {
                ok = TryRun([&] { return p->get(L); }, n, [&] { return MemberName(cls, L, 2); });
            }
            if (!ok) return RaisePendingError(L);
            return 1;
        }
    }
    RawGetChain(L, cls->base, 2);
    // With textKeys a string reaches the indexer last, only when no method or readable property
    // has that name. The nil is popped first so that the indexer finds the object and the key
    // alone on the stack.
    if (lua_isnil(L, -1) && cls->textKeys && cls->indexGet && lua_type(L, 2) == LUA_TSTRING) {
        lua_pop(L, 1);
        int n = 0;
        bool ok;
        {
            ok = TryRun([&] { return cls->indexGet(L); }, n, [&] { return cls->fullName + "[]"; });
        }
        if (!ok) return RaisePendingError(L);
        return n;
    }
    return 1;
}

int InstanceNewIndex(lua_State* L) {
    Box* b = ToBox(L, 1);
    // The box knows its class; the upvalue serves when the first argument is not a box.
    const ClassInfo* cls = b ? b->cls : ClassUp(L, 1);
    // A string goes to the indexer only if it names no property, so a property called "x" is
    // always written through its own setter.
    const bool textKey = lua_type(L, 2) == LUA_TSTRING && cls->textKeys &&
                         !cls->allProperties.count(std::string_view(lua_tostring(L, 2)));
    if ((lua_type(L, 2) == LUA_TNUMBER || textKey) && cls->indexSet) {
        int n = 0;
        bool ok;
        {
            ok = TryRun([&] { cls->indexSet(L); return 0; }, n, [&] { return cls->fullName + "[]"; });
        }
        if (!ok) return RaisePendingError(L);
        return 0;
    }
    if (lua_type(L, 2) == LUA_TSTRING) {
        auto it = cls->allProperties.find(std::string_view(lua_tostring(L, 2)));
        if (it != cls->allProperties.end()) {
            const Property* p = it->second;
            if (!p->set) {
                SetPendingError(MemberName(cls, L, 2) + " is read-only");
                return RaisePendingError(L);
            }
            int n = 0;
            bool ok;
            {
                ok = TryRun([&] { p->set(L); return 0; }, n, [&] { return MemberName(cls, L, 2); });
            }
            if (!ok) return RaisePendingError(L);
            return 0;
        }
    }
    // Unlike class tables, instances take no new fields: obj.foo = 1 on a class "a.B" without foo
    // raises "field or property a.B.foo does not exist".
    SetPendingError("field or property " + MemberName(cls, L, 2) + " does not exist");
    return RaisePendingError(L);
}

int BoxToString(lua_State* L) {
    Box* b = ToBox(L, 1);
    if (!b) return 0;
    const ClassInfo* cls = b->cls;
    // Tested before the class's own converter, so that neither it nor the name() call below meets
    // a destroyed object.
    if (b->kind == BoxKind::Engine && !b->object) {
        lua_pushliteral(L, "null");
        return 1;
    }
    if (cls->toString) {
        int n = 0;
        bool ok;
        {
            ok = TryRun(
                [&] {
                    std::string s = cls->toString(L, *b);
                    lua_pushlstring(L, s.data(), s.size());
                    return 1;
                },
                n, [&] { return cls->fullName + ".__tostring"; });
        }
        if (!ok) return RaisePendingError(L);
        return 1;
    }
    if (b->kind == BoxKind::Engine) {
        engine::Object* o = b->object.get();
        lua_pushfstring(L, "%s (%s)", o->name().c_str(), cls->fullName.c_str());
    } else {
        lua_pushfstring(L, "%s: %p", cls->fullName.c_str(), b->raw);
    }
    return 1;
}

int BoxEq(lua_State* L) {
    Box* a = ToBox(L, 1);
    Box* b = ToBox(L, 2);
    bool eq = false;
    if (a && b) {
        // Engine boxes are equal when they hold the same live object; two whose objects are both
        // gone also compare equal, as both pointers are null. Other boxes compare by address first
        // and fall back on the class's `equals` only within one class.
        if (a->kind == BoxKind::Engine || b->kind == BoxKind::Engine) {
            eq = a->kind == b->kind && a->object.get() == b->object.get();
        } else if (a->raw == b->raw) {
            eq = true;
        } else if (a->cls == b->cls && a->cls->equals) {
            eq = a->cls->equals(*a, *b);
        }
    }
    lua_pushboolean(L, eq);
    return 1;
}

int BoxLen(lua_State* L) {
    Box* b = ToBox(L, 1);
    if (!b || !b->cls->length) return 0;
    int n = 0;
    bool ok;
    {
        ok = TryRun([&] { return b->cls->length(L); }, n, [&] { return b->cls->fullName + ".__len"; });
    }
    if (!ok) return RaisePendingError(L);
    return n;
}

int BoxGc(lua_State* L) {
    if (Box* b = ToBox(L, 1)) {
        // Lua owns the memory, which PushNewBox filled by placement new, so only the destructor is
        // run here; it lets go of the object the box held.
        b->~Box();
        b->magic = 0;  // a resurrected userdata reads as foreign, not as a freed box
    }
    return 0;
}

// Copies the base's merged map first and then writes the class's own entries over it, so a
// redefined property replaces the inherited one. The flag makes this a one-time step: a property
// described after the first build does not get into allProperties.
void MergeProperties(const ClassInfo* cls) {
    if (cls->merged) return;
    if (cls->base) {
        MergeProperties(cls->base);
        cls->allProperties = cls->base->allProperties;
    }
    for (auto& [name, p] : cls->properties) cls->allProperties[name] = &p;
    cls->merged = true;
}

void PushNewBox(lua_State* L, Box&& box) {
    // Read before the box is moved from below.
    const ClassInfo* cls = box.cls;
    // Without a built class PushMetatable would push nil, and the userdata would have no __gc to
    // destroy its box.
    EnsureClass(L, cls);
    void* mem = lua_newuserdata(L, sizeof(Box));
    // The box is complete before the metatable is attached, so __gc cannot run on raw memory.
    new (mem) Box(std::move(box));
    PushMetatable(L, cls);
    lua_setmetatable(L, -2);
}

// Looks `key` up in the object cache; on a hit for the same class pushes
// the userdata and answers true.
bool PushCached(lua_State* L, int cacheIdx, const ClassInfo* cls) {
    lua_pushvalue(L, -1);  // key
    lua_rawget(L, cacheIdx);
    // The key alone is not enough: an object and its first member can share an address. A box of
    // another class counts as a miss, and the caller then stores its new box over the old entry.
    // The key stays on the stack either way, with the userdata above it on a hit.
    if (Box* b = ToBox(L, -1); b && b->cls == cls) return true;
    lua_pop(L, 1);
    return false;
}
}  // namespace

void SetPendingError(std::string text) { tPendingError = std::move(text); }

// Level 1 is the function that called the C function, so the message starts with the script
// position when there is one. The text is copied into Lua and the C++ string emptied before
// lua_error, which does not return; callers must have left every scope holding C++ objects by
// then.
int RaisePendingError(lua_State* L) {
    luaL_where(L, 1);
    lua_pushlstring(L, tPendingError.data(), tPendingError.size());
    tPendingError.clear();
    lua_concat(L, 2);
    return lua_error(L);
}

void ThrowArgError(int arg, std::string_view expected) {
    throw ScriptError("bad argument #" + std::to_string(arg) + " (" + std::string(expected) + " expected)");
}

bool IsInstance(lua_State* L, int idx, const ClassInfo* cls) {
    Box* b = ToBox(L, idx);
    return b && IsInstance(*b, cls);
}

bool IsInstance(const Box& b, const ClassInfo* cls) {
    if (!cls) return false;
    if (b.kind == BoxKind::Engine) {
        engine::Object* o = b.object.get();
        // A live engine object is judged by what it is, not by the class it was boxed as. Once it
        // is gone, or when cls has no converter, the box's class decides, and an engine class
        // without a converter accepts every engine box.
        if (!o || !cls->fromObject) return b.cls->IsA(cls) || (cls->isEngineObject && !cls->fromObject);
        return cls->fromObject(o) != nullptr;
    }
    return b.cls->IsA(cls);
}

void* BoxAs(const Box& box, const ClassInfo* target, bool throwIfGone) {
    if (box.kind == BoxKind::Engine) {
        engine::Object* o = box.object.get();
        if (!o) {
            if (throwIfGone) throw ScriptError("the object has been destroyed");
            return nullptr;
        }
        return target->fromObject ? target->fromObject(o) : o;
    }
    void* p = box.raw;
    const ClassInfo* c = box.cls;
    // Climbs one base at a time and adjusts the address at each step, since a base part may lie at
    // another address than the whole object. For C deriving from B deriving from A, a request for
    // A applies C's toBase, then B's. A target outside the chain gives nullptr.
    while (c && c != target) {
        p = c->toBase ? c->toBase(p) : p;
        c = c->base;
    }
    return c == target ? p : nullptr;
}

// Leaves one table on the stack, creating what is missing: "a.b" goes from the globals to a, then
// to b. An empty path gives the globals table itself. Lookups and writes are raw, so a strict-mode
// metatable on the globals does not interfere.
void PushModule(lua_State* L, std::string_view path) {
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    size_t start = 0;
    while (start < path.size()) {
        size_t dot = path.find('.', start);
        std::string_view seg = path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        lua_pushlstring(L, seg.data(), seg.size());
        lua_rawget(L, -2);
        // A value other than a table standing under this name is replaced by a new table.
        if (!lua_istable(L, -1)) {
            lua_pop(L, 1);
            lua_newtable(L);
            lua_pushlstring(L, seg.data(), seg.size());
            lua_pushvalue(L, -2);
            lua_rawset(L, -4);
        }
        lua_remove(L, -2);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
}

void EnsureClass(lua_State* L, const ClassInfo* cls) {
    PushMetatable(L, cls);
    // The metatable in the registry marks the class as built, which makes repeated calls cheap and
    // keeps the work to once per state.
    bool built = !lua_isnil(L, -1);
    lua_pop(L, 1);
    if (built) return;

    auto* mcls = const_cast<ClassInfo*>(cls);
    // The base may be known only through baseRef so far. It has to be settled before the recursion
    // and the merge, which both follow `base`.
    if (!mcls->base && mcls->baseRef) mcls->base = *mcls->baseRef;
    if (cls->base) EnsureClass(L, cls->base);
    MergeProperties(cls);

    // Class table: own functions; statics and base members through its
    // metatable.
    lua_newtable(L);
    int ct = lua_gettop(L);
    for (auto& [name, m] : cls->methods) {
        lua_pushlstring(L, name.data(), name.size());
        // The closures keep bare pointers to methods owned by the description, so descriptions
        // must outlive the states they are bound into.
        PushMethod(L, m.get());
        lua_rawset(L, ct);
    }
    if (cls->constructor) {
        PushMethod(L, cls->constructor.get());
        lua_setfield(L, ct, "New");
    }
    lua_newtable(L);
    lua_pushlightuserdata(L, mcls);
    lua_pushcclosure(L, StaticIndex, 1);
    lua_setfield(L, -2, "__index");
    lua_pushlightuserdata(L, mcls);
    lua_pushcclosure(L, StaticNewIndex, 1);
    lua_setfield(L, -2, "__newindex");
    // Attached after the table is filled: with it in place, the plain lua_setfield of "New" above
    // would go through StaticNewIndex.
    lua_setmetatable(L, ct);

    // Instance metatable.
    lua_newtable(L);
    int mt = lua_gettop(L);
    lua_pushlightuserdata(L, &kBoxMarker);
    lua_pushboolean(L, 1);
    lua_rawset(L, mt);
    bool plainLookup = cls->allProperties.empty();
    // An inherited property already shows in allProperties; the loop looks for an indexer in the
    // class and its bases. Either one rules out the plain table.
    for (const ClassInfo* c = cls; c; c = c->base) plainLookup = plainLookup && !c->indexGet;
    if (plainLookup) {
        // Methods only: the class table itself (its metatable reaches the
        // bases), a lookup the VM does without a C call.
        lua_pushvalue(L, ct);
    } else {
        lua_pushvalue(L, ct);
        lua_pushlightuserdata(L, mcls);
        lua_pushcclosure(L, InstanceIndex, 2);
    }
    lua_setfield(L, mt, "__index");
    lua_pushlightuserdata(L, mcls);
    lua_pushcclosure(L, InstanceNewIndex, 1);
    lua_setfield(L, mt, "__newindex");
    lua_pushcfunction(L, BoxToString);
    lua_setfield(L, mt, "__tostring");
    lua_pushcfunction(L, BoxEq);
    lua_setfield(L, mt, "__eq");
    lua_pushcfunction(L, BoxGc);
    lua_setfield(L, mt, "__gc");
    if (cls->length) {
        lua_pushcfunction(L, BoxLen);
        lua_setfield(L, mt, "__len");
    }
    if (cls->call) {
        // __call receives the object first, as the call operator expects.
        PushMethod(L, cls->call.get());
        lua_setfield(L, mt, "__call");
    }
    lua_pushstring(L, cls->fullName.c_str());
    lua_setfield(L, mt, "__name");

    // Both entries are filed before the module step and the hooks: an onOpen function that pushes
    // an object of this class finds it built and does not start over.
    lua_pushlightuserdata(L, mcls);
    lua_pushvalue(L, mt);
    lua_rawset(L, LUA_REGISTRYINDEX);
    lua_pushlightuserdata(L, ClassTableKey(cls));
    lua_pushvalue(L, ct);
    lua_rawset(L, LUA_REGISTRYINDEX);
    lua_pop(L, 1);  // mt

    // Into its module. A module table already standing under the class's
    // name (nested types registered first) is merged into the class table.
    if (!cls->shortName.empty()) {
        PushModule(L, cls->modulePath);
        lua_pushlstring(L, cls->shortName.data(), cls->shortName.size());
        lua_rawget(L, -2);
        if (lua_istable(L, -1)) {
            lua_pushnil(L);
            while (lua_next(L, -2) != 0) {
                // lua_next needs its key back on top. With key and value pushed, the copy and the
                // insert give key, key, value; the raw write takes the upper two and leaves the
                // key. An entry of the old table overwrites a class member of the same name.
                lua_pushvalue(L, -2);
                lua_insert(L, -2);
                lua_rawset(L, ct);
            }
        }
        lua_pop(L, 1);
        // From now on PushModule finds the class table under this name, so types nested in the
        // class and added later land in it directly.
        lua_pushlstring(L, cls->shortName.data(), cls->shortName.size());
        lua_pushvalue(L, ct);
        lua_rawset(L, -3);
        lua_pop(L, 1);
    }
    for (auto& fn : cls->onOpen) {
        // Each hook gets the class table on top of the stack, and whatever it leaves above that is
        // dropped before the next one.
        lua_pushvalue(L, ct);
        fn(L);
        lua_settop(L, ct);
    }
    lua_pop(L, 1);  // ct
}

void PushClassTable(lua_State* L, const ClassInfo* cls) {
    EnsureClass(L, cls);
    lua_pushlightuserdata(L, ClassTableKey(cls));
    lua_rawget(L, LUA_REGISTRYINDEX);
}

namespace {

// `base` may stay unset until EnsureClass builds the class, while the searches below also visit
// classes not built in any state, so baseRef is followed too.
const ClassInfo* BaseOf(const ClassInfo* c) { return c->base ? c->base : c->baseRef ? *c->baseRef : nullptr; }

// The registered class an engine object of a C++ type not seen before goes
// as: its own class by name when that is registered (and fits), else the
// most derived registered engine class it is an object of. Walks every
// description once; the caller caches the answer per C++ type.
const ClassInfo* ResolveEngineClass(engine::Object* obj) {
    const Registry& r = Registry::Instance();
    if (const ClassInfo* own = r.Find(obj->ClassName());
        own && own->isEngineObject && own->fromObject && own->fromObject(obj))
        return own;
    // With Object, A below it and B below A registered, an object of an unregistered type derived
    // from B ends at B in whatever order they are visited. The result is null when no class
    // accepts the object.
    const ClassInfo* best = nullptr;
    for (const ClassInfo* c : r.classes()) {
        if (!c->isEngineObject || !c->fromObject || !c->fromObject(obj)) continue;
        // Of two descriptions of one C++ type the first stays.
        if (!best || (c->DerivesFrom(best) && !best->DerivesFrom(c))) best = c;
    }
    return best;
}

// `raw`, an object of `from`'s C++ type, as one of `to`'s (a class below
// `from`), converted step by step down the chain; nullptr when it is not
// one or a step cannot be taken.
void* DownTo(const ClassInfo* from, const ClassInfo* to, void* raw) {
    if (to == from) return raw;
    const ClassInfo* up = BaseOf(to);
    if (!up || !to->fromBase) return nullptr;
    // Recursion climbs from `to` up to `from`, and the conversions happen on the way back. From A
    // to C with B between them, B's fromBase takes the raw pointer and C's takes its result; one
    // refusal makes the whole answer null.
    void* p = DownTo(from, up, raw);
    return p ? to->fromBase(p) : nullptr;
}

// Counts the class itself, so a class without a base has depth 1.
int Depth(const ClassInfo* c) {
    int n = 0;
    for (; c; c = BaseOf(c)) ++n;
    return n;
}

bool IsBelow(const ClassInfo* c, const ClassInfo* top) {
    for (; c; c = BaseOf(c))
        if (c == top) return true;
    return false;
}

const ClassInfo* ResolvePlainClass(const ClassInfo* cls, void* raw) {
    const ClassInfo* best = cls;
    int bestDepth = Depth(cls);
    for (const ClassInfo* c : Registry::Instance().classes()) {
        if (c == cls || c->isEngineObject || c->valueType || !IsBelow(c, cls)) continue;
        const int d = Depth(c);
        // A strictly greater depth is needed, so the first of two equally deep matches stays. With
        // cls at depth 1, a fitting class at depth 3 beats one at depth 2, and cls itself remains
        // when nothing fits.
        if (d > bestDepth && DownTo(cls, c, raw)) {
            best = c;
            bestDepth = d;
        }
    }
    return best;
}

// Per thread (states of other threads keep their own), dropped whenever a
// class is described after it was filled.
struct ClassCache {
    size_t described = 0;
    std::unordered_map<const std::type_info*, const ClassInfo*> engine;
    std::map<std::pair<const std::type_info*, const ClassInfo*>, const ClassInfo*> plain;
    void Sync() {
        // The number of descriptions serves as a version: Describe adds entries and does not
        // remove them, so an equal count means the stored answers still hold.
        const size_t n = Registry::Instance().classes().size();
        if (n == described) return;
        engine.clear();
        plain.clear();
        described = n;
    }
};
thread_local ClassCache tClasses;

}  // namespace

const ClassInfo* EngineClassOf(engine::Object* obj) {
    ClassCache& cache = tClasses;
    cache.Sync();
    // typeid gives the dynamic type, so obj must point to a live object. The first object of a
    // type decides for later ones, and a null answer is remembered as well.
    auto [it, added] = cache.engine.try_emplace(&typeid(*obj), nullptr);
    if (added) it->second = ResolveEngineClass(obj);
    return it->second;
}

const ClassInfo* DerivedClassOf(const ClassInfo* cls, const std::type_info& type, void*& raw) {
    ClassCache& cache = tClasses;
    cache.Sync();
    // The key includes the starting class because the same C++ type may be reached from different
    // registered bases, each with its own set of classes below it.
    auto [it, added] = cache.plain.try_emplace({&type, cls}, nullptr);
    if (added) it->second = ResolvePlainClass(cls, raw);
    const ClassInfo* found = it->second;
    if (found != cls) {
        // The class is cached but the address is not, so each object is converted anew. If that
        // fails, the caller keeps its class and `raw` is left unchanged.
        void* p = DownTo(cls, found, raw);
        if (!p) return cls;
        raw = p;
    }
    return found;
}

namespace {

void PushEngineBox(lua_State* L, engine::Object* obj, const ClassInfo* staticCls, std::shared_ptr<void>* keepAlive) {
    const ClassInfo* cls = EngineClassOf(obj);
    if (!cls) cls = staticCls ? staticCls : ClassOf<engine::Object>::info;
    PushObjCache(L);
    int cache = lua_gettop(L);
    // Engine objects are keyed by a number, the other kinds by address as light userdata, so the
    // two sorts of key cannot collide in the shared cache.
    lua_pushnumber(L, obj->GetInstanceID());
    if (PushCached(L, cache, cls)) {
        if (keepAlive) {
            Box* b = ToBox(L, -1);
            // A box already in circulation takes over the owner if it had none; one that has an
            // owner keeps it.
            if (!b->shared) b->shared = std::move(*keepAlive);
        }
        // The stack holds cache, key, userdata. Moving the userdata into the cache's slot and
        // cutting back to that slot leaves exactly one new value for the caller.
        lua_replace(L, cache);
        lua_settop(L, cache);
        return;
    }
    Box box;
    box.cls = cls;
    box.kind = BoxKind::Engine;
    box.object = engine::Ref<engine::Object>(obj);
    if (keepAlive) box.shared = std::move(*keepAlive);
    box.raw = obj;
    box.type = &typeid(*obj);
    PushNewBox(L, std::move(box));
    // From cache, key, userdata the two copies give key and userdata again on top, as -2 points to
    // the key first and, after one push, to the userdata. The raw write consumes the copies.
    lua_pushvalue(L, -2);  // key
    lua_pushvalue(L, -2);  // ud
    lua_rawset(L, cache);
    lua_replace(L, cache);
    lua_settop(L, cache);
}

}  // namespace

void PushObject(lua_State* L, engine::Object* obj, const ClassInfo* staticCls) {
    // An object that is no longer alive reaches scripts as nil, not as a box.
    if (!engine::IsAlive(obj)) return lua_pushnil(L);
    PushEngineBox(L, obj, staticCls, nullptr);
}

void PushOwnedObject(lua_State* L, engine::Object* obj, const ClassInfo* staticCls, std::shared_ptr<void> keepAlive) {
    if (!engine::IsAlive(obj)) return lua_pushnil(L);
    PushEngineBox(L, obj, staticCls, &keepAlive);
}

void PushShared(lua_State* L, const ClassInfo* cls, std::shared_ptr<void> obj, void* raw) {
    Box box;
    box.cls = cls;
    box.kind = BoxKind::Shared;
    box.shared = std::move(obj);
    box.raw = raw;
    // Value types bypass the cache: each push gives a separate box, and whether two are equal is
    // left to the class's `equals`.
    if (cls->valueType) return PushNewBox(L, std::move(box));
    PushObjCache(L);
    int cache = lua_gettop(L);
    lua_pushlightuserdata(L, raw);
    if (PushCached(L, cache, cls)) {
        lua_replace(L, cache);
        lua_settop(L, cache);
        return;
    }
    PushNewBox(L, std::move(box));
    lua_pushvalue(L, -2);
    lua_pushvalue(L, -2);
    lua_rawset(L, cache);
    lua_replace(L, cache);
    lua_settop(L, cache);
}

// The box stores a bare address and owns nothing, so the object has to outlive each use a script
// makes of it.
void PushBorrowed(lua_State* L, const ClassInfo* cls, void* raw) {
    PushObjCache(L);
    int cache = lua_gettop(L);
    lua_pushlightuserdata(L, raw);
    if (PushCached(L, cache, cls)) {
        lua_replace(L, cache);
        lua_settop(L, cache);
        return;
    }
    Box box;
    box.cls = cls;
    box.kind = BoxKind::Borrowed;
    box.raw = raw;
    PushNewBox(L, std::move(box));
    lua_pushvalue(L, -2);
    lua_pushvalue(L, -2);
    lua_rawset(L, cache);
    lua_replace(L, cache);
    lua_settop(L, cache);
}

int DispatchMethod(lua_State* L) {
    const auto* m = static_cast<const Method*>(lua_touserdata(L, lua_upvalueindex(1)));
    int n = 0;
    bool ok;
    {
        ok = TryRun(
            [&]() -> int {
                // The count includes the object in a method call: obj:f(1) arrives with 2 values.
                // Overloads are tried in list order and the first fit wins, so their order decides
                // between candidates of equal arity.
                int top = lua_gettop(L);
                for (const Overload& o : m->overloads) {
                    if (o.arity != top) continue;
                    if (o.run) {
                        int r = o.run(L, o.fn.get());
                        // `run` matches and calls in one step: a negative result means the
                        // arguments did not fit and the next overload is tried, while 0 is a valid
                        // call without results.
                        if (r >= 0) return r;
                    } else if (o.match(L)) {
                        return o.call(L);
                    }
                }
                throw NoOverload("invalid arguments to method: " + m->fullName);
            },
            n, std::string_view(m->fullName));
    }
    if (!ok) return RaisePendingError(L);
    return n;
}

void PushMethod(lua_State* L, const Method* m) {
    lua_pushlightuserdata(L, const_cast<Method*>(m));
    // A sole overload with a direct entry point is bound without the dispatch loop. Either
    // function finds the Method in its first upvalue.
    const bool single = m->overloads.size() == 1 && m->overloads.front().direct;
    lua_pushcclosure(L, single ? m->overloads.front().direct : DispatchMethod, 1);
}

// Must be called from inside a catch block: the bare throw raises the current exception again so
// that TryRun's handlers turn it into text, and with no exception in flight it would terminate the
// program.
void StorePendingError(std::string_view member) noexcept {
    int n = 0;
    TryRun([]() -> int { throw; }, n, member);
}

}  // namespace engine::lua

/*
 * Runs delayed script calls as engine coroutines on one shared component. The starters fetch that
 * component from instance() and hand StartCoroutine a routine, usually one of its member
 * coroutines; a script function is moved into the routine's frame, which owns it until the routine
 * ends. gThis is the only state they share. Stop and StopAll read it directly instead of calling
 * instance(), so they never create the host object just to stop nothing.
 */
#include "script/CoroutineUtil.h"

#include <lua.hpp>

#include "engine/lua/LuaException.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace vaskor::script {

using engine::lua::LuaFunction;

namespace {
engine::Ref<CoreCoroutines> gThis;

// The routine's frame owns its function; this lets it go the moment the body
// ends (called, failed) rather than whenever the engine frees the frame. A
// stopped routine, or one whose object was destroyed, releases it with its
// frame.
struct ReleaseOnExit {
    LuaFunction& f;
    ~ReleaseOnExit() { f = LuaFunction(); }  // this copy's share only
};
}

engine::Routine CoreCoroutines::afterOneFrame(LuaFunction luafunc) {
    // Declared before the first wait, so the function is also released when Call throws a script
    // error.
    ReleaseOnExit release{luafunc};
    co_await engine::NextFrame{};
    luafunc.Call();
}

engine::Routine CoreCoroutines::steps(LuaFunction body) {
    lua_State* L = body.state();
    // Anything but a function ends the routine here, before a script coroutine is made.
    if (!L || body.type() != LUA_TFUNCTION) co_return;
    // The coroutine is anchored in the registry for as long as it runs.
    lua_State* co = lua_newthread(L);
    // luaL_ref pops the new thread, so L's stack ends level, and the registry entry keeps the
    // collector from freeing the thread between resumes.
    const int anchor = luaL_ref(L, LUA_REGISTRYINDEX);
    struct Unanchor {
        LuaFunction& body;
        int ref;
        // Also runs when a stopped routine's frame is destroyed at a wait. The registry entry goes
        // first, because body supplies the state needed to free it.
        ~Unanchor() {
            if (lua_State* s = body.state()) luaL_unref(s, LUA_REGISTRYINDEX, ref);
            body = LuaFunction();
        }
    } unanchor{body, anchor};
    // The first resume calls this function; later ones continue after the yield and pass no
    // arguments, so coroutine.yield returns nothing to the script.
    body.Push(co);
    for (;;) {
        const int status = lua_resume(co, 0);
        if (status == 0) co_return;
        if (status != LUA_YIELD) {
            // The text is copied before the throw, since unwinding runs Unanchor and the thread
            // holding it may then be collected.
            std::string message = lua_isstring(co, -1) ? lua_tostring(co, -1) : "error in a script routine";
            throw engine::lua::LuaException(std::move(message), {});
        }
        // Only the last yielded value counts, and it must be a real number: yield(2, 0.5) waits
        // half a second, while yield("2") waits one frame.
        const bool seconds = lua_gettop(co) > 0 && lua_type(co, -1) == LUA_TNUMBER;
        const double wait = seconds ? lua_tonumber(co, -1) : 0;
        lua_settop(co, 0);
        if (seconds)
            co_await engine::WaitForSeconds{static_cast<float>(wait)};
        else
            co_await engine::NextFrame{};
        if (!body.state()) co_return;  // the state closed meanwhile
    }
}

engine::Routine CoreCoroutines::afterFrames(int frameNum, LuaFunction luafunc) {
    ReleaseOnExit release{luafunc};
    for (int left = frameNum; left > 0; --left) co_await engine::NextFrame{};
    luafunc.Call();
}

engine::Routine CoreCoroutines::afterSeconds(float seconds, LuaFunction luafunc) {
    ReleaseOnExit release{luafunc};
    co_await engine::WaitForSeconds{seconds};
    luafunc.Call();
}

engine::Routine CoreCoroutines::afterSeconds(float seconds, std::function<void()> callback) {
    co_await engine::WaitForSeconds{seconds};
    if (callback) callback();
}

engine::Routine CoreCoroutines::updateLayout(engine::Ref<engine::GameObject> obj, LuaFunction luafunc) {
    ReleaseOnExit release{luafunc};
    // An object that is gone by now, or has no RectTransform, only skips the rebuild; the function
    // is still called at the end of the frame.
    if (engine::GameObject* go = obj.get())
        if (auto* rt = engine::ui::GetRectTransform(go)) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
    co_await engine::WaitForEndOfFrame{};
    if (luafunc.IsAlive()) luafunc.Call();
}

CoreCoroutines* CoroutineUtil::instance() {
    if (CoreCoroutines* c = gThis.get()) return c;
    engine::GameObject* go = engine::GameObject::Create("COROUTINES");
    engine::DontDestroyOnLoad(go);
    gThis = engine::Ref<CoreCoroutines>(go->AddComponent<CoreCoroutines>());
    return gThis.get();
}

engine::Coroutine CoroutineUtil::Run(engine::Routine routine) { return instance()->StartCoroutine(std::move(routine)); }

engine::Coroutine CoroutineUtil::RunAfterOneFrame(LuaFunction luafunc) {
    CoreCoroutines* c = instance();
    return c->StartCoroutine(c->afterOneFrame(std::move(luafunc)));
}

engine::Coroutine CoroutineUtil::Run(LuaFunction body) {
    CoreCoroutines* c = instance();
    return c->StartCoroutine(c->steps(std::move(body)));
}

engine::Coroutine CoroutineUtil::RunAfterFrames(int num, LuaFunction luafunc) {
    CoreCoroutines* c = instance();
    return c->StartCoroutine(c->afterFrames(num, std::move(luafunc)));
}

engine::Coroutine CoroutineUtil::RunAfterSeconds(float sec, LuaFunction luafunc) {
    CoreCoroutines* c = instance();
    return c->StartCoroutine(c->afterSeconds(sec, std::move(luafunc)));
}

engine::Coroutine CoroutineUtil::RunAfterSeconds(float sec, std::function<void()> callback) {
    CoreCoroutines* c = instance();
    return c->StartCoroutine(c->afterSeconds(sec, std::move(callback)));
}

engine::Coroutine CoroutineUtil::RunUpdateLayout(engine::GameObject* obj, LuaFunction luafunc) {
    // Tested before instance(), so an absent object creates no host, and the function is dropped
    // uncalled.
    if (!engine::IsAlive(obj)) return {};
    CoreCoroutines* c = instance();
    return c->StartCoroutine(c->updateLayout(engine::Ref<engine::GameObject>(obj), std::move(luafunc)));
}

void CoroutineUtil::Stop(engine::Coroutine routine) {
    if (CoreCoroutines* c = gThis.get()) c->StopCoroutine(routine);
}

void CoroutineUtil::StopAll() {
    if (CoreCoroutines* c = gThis.get()) c->StopAllCoroutines();
}

}  // namespace vaskor::script

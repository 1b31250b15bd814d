#pragma once
// Timed script callbacks: after one frame, after some frames, after some
// seconds of scaled game time, or once a UI element's layout was rebuilt.
// Every routine runs on one hidden object "COROUTINES" that survives scene
// loads (made again when it was destroyed), so StopAll() stops them all
// whoever started them. The script function is called without arguments; an
// error it raises ends that routine (logged) and the others go on.

#include <functional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/lua/Lua.h"

namespace vaskor::script {

class CoreCoroutines : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.CoreCoroutines")
public:
    engine::Routine afterOneFrame(engine::lua::LuaFunction luafunc);
    engine::Routine afterFrames(int frameNum, engine::lua::LuaFunction luafunc);
    engine::Routine afterSeconds(float seconds, engine::lua::LuaFunction luafunc);
    engine::Routine afterSeconds(float seconds, std::function<void()> callback);
    engine::Routine updateLayout(engine::Ref<engine::GameObject> obj, engine::lua::LuaFunction luafunc);
    // A script's own sequence of waits: `body` runs as a script coroutine;
    // each coroutine.yield() waits one frame, coroutine.yield(n) waits n
    // seconds of scaled game time; the routine ends when the body returns.
    engine::Routine steps(engine::lua::LuaFunction body);
};

class CoroutineUtil {
public:
    static CoreCoroutines* instance();
    static engine::Coroutine Run(engine::Routine routine);
    // Scripts pass their sequence as a function (see CoreCoroutines::steps).
    static engine::Coroutine Run(engine::lua::LuaFunction body);
    static engine::Coroutine RunAfterOneFrame(engine::lua::LuaFunction luafunc);
    // num <= 0 calls the function at once, inside this call.
    static engine::Coroutine RunAfterFrames(int num, engine::lua::LuaFunction luafunc);
    static engine::Coroutine RunAfterSeconds(float sec, engine::lua::LuaFunction luafunc);
    static engine::Coroutine RunAfterSeconds(float sec, std::function<void()> callback);
    // Nothing (and no routine) when obj is absent.
    static engine::Coroutine RunUpdateLayout(engine::GameObject* obj, engine::lua::LuaFunction luafunc);
    static void Stop(engine::Coroutine routine);
    static void StopAll();
};

}  // namespace vaskor::script

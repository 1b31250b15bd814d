#include "script/CoroutineUtil.h"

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
    ReleaseOnExit release{luafunc};
    co_await engine::NextFrame{};
    luafunc.Call();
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

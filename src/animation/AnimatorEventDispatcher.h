#pragma once
// Carries the animation events of the animator's clips on this object to
// script functions. Clip events name one of three methods:
//   "OnEvent" with the event name as its text: the listener registered under
//       that name is called with one argument, a script array whose only
//       element is the listener's table;
//   "OnCallBack": the event pair's function is called with its table;
//   "OnAnimOpenCallBack": the same for the open pair.
// Scripts may call the three as well. One listener per event name; a second
// is refused with the error "AnimatorEventDispatcher can't add listener".
// Every reference is released when replaced, unregistered or when the
// component is destroyed.

#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/lua/LuaRef.h"
#include "script/LuaDelegate.h"

namespace vaskor::animation {

class AnimatorEventDispatcher final : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.AnimatorEventDispatcher")
public:
    AnimatorEventDispatcher();

    void RegisterEventListener(const std::string& eventName, engine::lua::LuaFunction fn, engine::lua::LuaTable self);
    void UnRegisterEventListener(const std::string& eventName);
    void OnEvent(const std::string& eventName);
    // A missing argument keeps its half of the pair.
    void SetEventCallBackFunc(engine::lua::LuaFunction fn, engine::lua::LuaTable self);
    void OnCallBack();
    void SetAnimOpenCallBackFunc(engine::lua::LuaFunction fn, engine::lua::LuaTable self);
    void OnAnimOpenCallBack();

    size_t ListenerCount() const { return interactives.size(); }

protected:
    void OnDestroy() override;

private:
    std::map<std::string, script::LuaDelegate, std::less<>> interactives;
    engine::lua::LuaFunction m_CallBack;
    engine::lua::LuaTable m_LuaSelf;
    engine::lua::LuaFunction animOpenCallBack;
    engine::lua::LuaTable animOpenLuaSelf;
};

}  // namespace vaskor::animation

/*
 * Wraps a script function, with or without its table, in a std::function that forwards each call
 * at once; the references are moved into the closure, and nothing here catches what func.Call
 * throws.
 */
#include "script/WukDelegateUtil.h"

namespace vaskor::script {

using namespace engine::lua;

WukDelegateUtil::StringDelegate WukDelegateUtil::OnLuaCallback(LuaFunction func) {
    return [func = std::move(func)](std::string text) { func.Call(text); };
}

WukDelegateUtil::StringDelegate WukDelegateUtil::OnLuaCallback2(LuaFunction func, LuaTable self) {
    return [func = std::move(func), self = std::move(self)](std::string text) { func.Call(self, text); };
}

WukDelegateUtil::VoidDelegate WukDelegateUtil::OnLuaVoidCallback(LuaFunction func, LuaTable self) {
    return [func = std::move(func), self = std::move(self)] { func.Call(self); };
}

}  // namespace vaskor::script

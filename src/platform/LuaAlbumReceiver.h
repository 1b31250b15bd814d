#pragma once
// Receives the device album's answer for scripts: the Android side sends
// "GetPhotoPath" (a file path), "PickImageCallBack_Base64" (the photo's
// bytes as Base64), "ImagePickerCancel" and "PickImageTypeError" to this
// object by name. A callback runs only while it and the script table are
// both alive; the three references are released when the component goes.
//
//   local r = go:AddComponent(typeof(LuaAlbumReceiver))
//   r:SetLuaObject(self); r:SetSelectCallback(self.OnPhoto); r:SetCancelCallback(self.OnCancel)
//   TextureFileUtils.OpenAlbum(go.name)
//   -- OnPhoto(self, bytes, path)   bytes as a string; path only for a file
//   -- OnPhoto(self, text, false, 1) for a type error

#include <string>

#include "engine/Component.h"
#include "engine/NativeMessages.h"
#include "engine/lua/Lua.h"

namespace vaskor::platform {

class LuaAlbumReceiver : public engine::MonoBehaviour, public engine::NativeMessageReceiver {
    ENGINE_CLASS("LuaAlbumReceiver")
public:
    LuaAlbumReceiver();

    void SetLuaObject(engine::lua::LuaTable table);
    void SetCancelCallback(engine::lua::LuaFunction func);
    void SetSelectCallback(engine::lua::LuaFunction func);

    void ImagePickerCancel(const std::string& text);
    // Reads the file (at most the photo byte limit, else an error line and
    // no call) and passes its bytes and path.
    void GetPhotoPath(const std::string& path);
    // Passes the decoded bytes; Base64 that does not decode is an error line.
    void PickImageCallBack_Base64(const std::string& base64);
    void PickImageTypeError(const std::string& text);

    engine::lua::LuaTable luaObject;
    engine::lua::LuaFunction cancelCallback;
    engine::lua::LuaFunction selectCallback;

protected:
    void OnDestroy() override;

private:
    bool Ready(const engine::lua::LuaFunction& f) const { return luaObject.IsAlive() && f.IsAlive(); }
};

}  // namespace vaskor::platform

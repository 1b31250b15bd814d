#include "platform/LuaAlbumReceiver.h"

#include "engine/Console.h"
#include "net/Base64ReportUtil.h"
#include "platform/PhotoFile.h"

namespace vaskor::platform {

LuaAlbumReceiver::LuaAlbumReceiver() {
    OnNativeMessage("ImagePickerCancel", [this](const std::string& t) { ImagePickerCancel(t); });
    OnNativeMessage("GetPhotoPath", [this](const std::string& t) { GetPhotoPath(t); });
    OnNativeMessage("PickImageCallBack_Base64", [this](const std::string& t) { PickImageCallBack_Base64(t); });
    OnNativeMessage("PickImageTypeError", [this](const std::string& t) { PickImageTypeError(t); });
}

void LuaAlbumReceiver::SetLuaObject(engine::lua::LuaTable table) {
    luaObject.Dispose();
    luaObject = std::move(table);
}
void LuaAlbumReceiver::SetCancelCallback(engine::lua::LuaFunction func) {
    cancelCallback.Dispose();
    cancelCallback = std::move(func);
}
void LuaAlbumReceiver::SetSelectCallback(engine::lua::LuaFunction func) {
    selectCallback.Dispose();
    selectCallback = std::move(func);
}

void LuaAlbumReceiver::ImagePickerCancel(const std::string& text) {
    engine::Debug::Log("ImagePickerCancel" + text);
    if (!Ready(cancelCallback)) return;
    auto f = cancelCallback;
    f.Call(luaObject);
}

void LuaAlbumReceiver::GetPhotoPath(const std::string& path) {
    engine::Debug::Log("GetPhotoPath" + path);
    if (!Ready(selectCallback)) return;
    std::string error;
    auto bytes = ReadPhotoFile(path, error);
    if (!bytes) {
        engine::Debug::LogError("GetPhotoPath: " + error);
        return;
    }
    auto f = selectCallback;
    f.Call(luaObject, *bytes, path);
}

void LuaAlbumReceiver::PickImageCallBack_Base64(const std::string& base64) {
    engine::Debug::Log("PickImageCallBack_Base64");
    if (!Ready(selectCallback)) return;
    auto bytes = net::DecodeBase64(base64);
    if (!bytes) {
        engine::Debug::LogError("PickImageCallBack_Base64: the text is not Base64");
        return;
    }
    auto f = selectCallback;
    f.Call(luaObject, std::string(bytes->begin(), bytes->end()));
}

void LuaAlbumReceiver::PickImageTypeError(const std::string& text) {
    if (!Ready(selectCallback)) return;
    auto f = selectCallback;
    f.Call(luaObject, text, false, 1);
}

void LuaAlbumReceiver::OnDestroy() {
    luaObject.Dispose();
    cancelCallback.Dispose();
    selectCallback.Dispose();
}

}  // namespace vaskor::platform

/*
 * Hands the album's components to the component factory and describes its script classes to the
 * registry, with small lambdas that forward each script call to the receiver.
 */
#include "platform/lua_album.h"

#include "engine/ComponentFactory.h"
#include "engine/lua/Lua.h"
#include "platform/LuaAlbumReceiver.h"
#include "platform/OpenAlbum.h"
#include "platform/TextureFileUtils.h"

namespace vaskor::platform {

using namespace engine::lua;

void RegisterAlbumComponents() {
    engine::ComponentFactory::Register<LuaAlbumReceiver>();
    engine::ComponentFactory::Register<OpenAlbum>();
}

void RegisterAlbumArea(Registry& r) {
    RegisterTextureFileUtils(r);
    using R = LuaAlbumReceiver;
    // The table and the functions arrive by value and are moved on, so the receiver takes over the
    // wrapper's own reference. The text methods pass their string through unchanged, and script
    // can call them directly.
    r.Class<R, engine::Object>("LuaAlbumReceiver")
        .Method("SetLuaObject", [](R& a, LuaTable t) { a.SetLuaObject(std::move(t)); })
        .Method("SetCancelCallback", [](R& a, LuaFunction f) { a.SetCancelCallback(std::move(f)); })
        .Method("SetSelectCallback", [](R& a, LuaFunction f) { a.SetSelectCallback(std::move(f)); })
        .Method("ImagePickerCancel", [](R& a, const std::string& t) { a.ImagePickerCancel(t); })
        .Method("GetPhotoPath", [](R& a, const std::string& t) { a.GetPhotoPath(t); })
        .Method("PickImageCallBack_Base64", [](R& a, const std::string& t) { a.PickImageCallBack_Base64(t); })
        .Method("PickImageTypeError", [](R& a, const std::string& t) { a.PickImageTypeError(t); });
    RegisterOpenAlbum(r);
}

}  // namespace vaskor::platform

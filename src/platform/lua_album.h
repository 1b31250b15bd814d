#pragma once
// The photo-album part of the platform area: its components and its script
// rows (TextureFileUtils, then LuaAlbumReceiver).

namespace engine::lua {
class Registry;
}

namespace vaskor::platform {

void RegisterAlbumComponents();
void RegisterAlbumArea(engine::lua::Registry& r);

}  // namespace vaskor::platform

#pragma once
// A bound Lua state with the album rows and the recorder of PlatformFixture,
// and small textures whose pixels tell where they came from.

#include <string>

#include "engine/Assets.h"
#include "platform/lua_album.h"
#include "platform/lua_platform.h"
#include "PlatformFixture.h"

namespace vaskor::test {

class AlbumTest : public PlatformTest {
protected:
    void SetUp() override {
        script::LuaBinder::AddRegistrar(&platform::RegisterAlbumArea);
        PlatformTest::SetUp();
    }
    // A w x h texture whose pixel (x, y) is (x, y, 7, 255).
    static engine::Texture2D* Coords(int w, int h) {
        auto* t = engine::Texture2D::Create(w, h, false);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) t->SetPixel(x, y, engine::Color32{uint8_t(x), uint8_t(y), 7, 255});
        return t;
    }
};

}  // namespace vaskor::test

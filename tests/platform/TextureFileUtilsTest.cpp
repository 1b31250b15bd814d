// Texture operations of the photo upload and the album receiver.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AlbumFixture.h"
#include "engine/ImageConversion.h"
#include "engine/NativeMessages.h"
#include "net/Base64ReportUtil.h"
#include "platform/LuaAlbumReceiver.h"
#include "platform/TextureFileUtils.h"

namespace vaskor::test {
namespace {

using engine::Color32;
using engine::Texture2D;
using platform::TextureFileUtils;

// The colour that marks a source position: red is x and green is y, so a moved pixel tells where
// it came from. Both must stay below 256. Blue and alpha are constant.
Color32 At(int x, int y) { return Color32{uint8_t(x), uint8_t(y), 7, 255}; }

// Source pixel (x, y) lands at (height - 1 - y, x). For the 3 by 2 source, (0, 0) goes to (1, 0)
// and (2, 1) goes to (0, 2).
TEST_F(AlbumTest, RotateTexture90TurnsAQuarterWithSwappedSize) {
    Texture2D* src = Coords(3, 2);
    // Set by hand so that the check below shows the format being carried over from the source.
    src->format = "ARGB32";
    Texture2D* r = TextureFileUtils::RotateTexture90(src);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->width, 2);
    EXPECT_EQ(r->height, 3);
    EXPECT_EQ(r->format, "ARGB32");
    EXPECT_FALSE(r->mipChain);
    EXPECT_EQ(r->GetPixel(1, 0), At(0, 0));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(r->GetPixel(2 - 1 - y, x), At(x, y)) << x << "," << y;
}

// The end values are exclusive: 1..3 by 0..2 makes a 2 by 2 texture whose pixel (0, 0) is source
// pixel (1, 0).
TEST_F(AlbumTest, CutoutTextureCopiesOnlyRectanglesInsideTheSource) {
    Texture2D* src = Coords(4, 3);
    struct Case {
        int sx, ex, sy, ey;
        bool made;
    };
    const Case cases[] = {
        {1, 3, 0, 2, true},   // inside
        {0, 4, 0, 3, true},   // the whole source
        {0, 5, 0, 2, false},  // wider than the source
        {0, 2, 0, 4, false},  // higher than the source
        {3, 5, 0, 2, false},  // narrow enough but past the right edge
        {0, 2, 2, 4, false},  // past the top edge
        {-1, 1, 0, 2, false}, // before the left edge
        {0, 2, -1, 1, false}, // below the bottom edge
        {2, 2, 0, 2, false},  // empty
    };
    for (const Case& c : cases) {
        Texture2D* t = TextureFileUtils::CutoutTexture(src, c.sx, c.ex, c.sy, c.ey);
        ASSERT_EQ(t != nullptr, c.made) << c.sx << ".." << c.ex << " x " << c.sy << ".." << c.ey;
        // A null result that was expected has nothing further to compare; an unexpected one has
        // already ended the test at the assertion.
        if (!t) continue;
        EXPECT_EQ(t->width, c.ex - c.sx);
        EXPECT_EQ(t->height, c.ey - c.sy);
        for (int y = 0; y < t->height; ++y)
            for (int x = 0; x < t->width; ++x) EXPECT_EQ(t->GetPixel(x, y), At(c.sx + x, c.sy + y));
    }
}

TEST_F(AlbumTest, ScaleTextureSamplesTheSourceBilinearlyAtTheOutputFraction) {
    Texture2D* src = Coords(4, 4);
    Texture2D* t = TextureFileUtils::ScaleTexture(src, 2, 2);
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->mipChain);
    // (1, 1) samples (0.5, 0.5): the blend of source pixels 1..2 by 1..2.
    const Color32 mid = t->GetPixel(1, 1);
    // The blend of 1 and 2 is 1.5, which an 8-bit channel has to store as 1 or 2. The tolerance of
    // 0.51 takes either rounding.
    EXPECT_NEAR(mid.r, 1.5, 0.51);
    EXPECT_NEAR(mid.g, 1.5, 0.51);
    // Blue is 7 in every source pixel, so blending must leave it exactly 7.
    EXPECT_EQ(mid.b, 7);
    EXPECT_EQ(TextureFileUtils::ScaleTexture(nullptr, 2, 2), nullptr);
}

TEST_F(AlbumTest, MakeTexture2DTakesTheDecodedSizeAndRefusesUndecodableBytes) {
    Texture2D* src = Coords(5, 3);
    const std::vector<uint8_t> png = engine::ImageConversion::EncodeToPNG(*src);
    // The requested 2 by 2 gives way to the 5 by 3 found in the image. PNG is lossless, so the far
    // corner can be compared exactly.
    Texture2D* t = TextureFileUtils::MakeTexture2D(png, 2, 2);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width, 5);
    EXPECT_EQ(t->height, 3);
    EXPECT_EQ(t->GetPixel(4, 2), At(4, 2));
    const std::vector<uint8_t> junk = {1, 2, 3, 4, 5};
    EXPECT_EQ(TextureFileUtils::MakeTexture2D(junk, 2, 2), nullptr);
}

TEST_F(AlbumTest, ScriptsGetPngBytesWithTheirLengthAndASpriteAtTheLowerLeft) {
    Texture2D* src = Coords(6, 4);
    // The texture is shared with the script as a global, so the calls below work on the very
    // object made here.
    engine::lua::Stack<Texture2D*>::Push(state_->L(), src);
    lua_setglobal(state_->L(), "tex");
    // The call fills the table it is given with the bytes and their length. The bytes travel as a
    // Lua string, which may contain zeros, and go straight back into MakeTexture2D, where the size
    // of 1 by 1 again gives way to the decoded one.
    Do(R"(
        out = {}
        TextureFileUtils.Texture2DToPngBytes(tex, out)
        sp = TextureFileUtils.ConvTexture2DToSprite(tex)
        back = TextureFileUtils.MakeTexture2D(out.bytes, 1, 1)
    )");
    // A PNG signature takes 8 bytes, so a real image must be longer. Its characters 2 to 4 spell
    // PNG.
    EXPECT_EQ(Eval("out.length == #out.bytes and out.length > 8"), "true");
    EXPECT_EQ(Eval("string.sub(out.bytes, 2, 4)"), "PNG");
    lua_getglobal(state_->L(), "back");
    auto* back = engine::lua::Stack<Texture2D*>::Get(state_->L(), -1);
    // The pointer stays usable after the pop because the global still refers to the texture.
    lua_pop(state_->L(), 1);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width, 6);
    EXPECT_EQ(back->height, 4);
    EXPECT_EQ(back->GetPixel(5, 3), At(5, 3));
    lua_getglobal(state_->L(), "sp");
    auto* sp = engine::lua::Stack<engine::Sprite*>::Get(state_->L(), -1);
    lua_pop(state_->L(), 1);
    ASSERT_NE(sp, nullptr);
    EXPECT_EQ(sp->pivot.x, 0.0f);
    EXPECT_EQ(sp->pivot.y, 0.0f);
    EXPECT_EQ(sp->rect.width, 6.0f);
    EXPECT_EQ(sp->rect.height, 4.0f);
}

// ---- the album receiver ----

class ReceiverTest : public AlbumTest {
protected:
    // The base set-up comes first because Table, Do and Fn need its Lua state. One Lua function
    // serves as both callbacks, so selections and cancels land in a single list in order of
    // arrival. It writes 'tbl' when its first argument is the very table given to the receiver,
    // and missing arguments show as nil.
    void SetUp() override {
        AlbumTest::SetUp();
        go_ = engine::GameObject::Create("AlbumReceiver");
        rx_ = go_->AddComponent<platform::LuaAlbumReceiver>();
        rx_->SetLuaObject(Table("obj"));
        Do("function onSelect(t, a, b, c) events[#events + 1] = table.concat({t == obj and 'tbl' or 'other', "
           "tostring(a), tostring(b), tostring(c)}, '|') end");
        rx_->SetSelectCallback(Fn("onSelect"));
        rx_->SetCancelCallback(Fn("onSelect"));
    }
    // The message finds its receiver by the object name given in SetUp. A frame then runs before
    // the caller looks at the events.
    void Send(const std::string& method, const std::string& text) {
        engine::NativeMessages::Send("AlbumReceiver", method, text);
        Frame();
    }
    engine::GameObject* go_ = nullptr;
    platform::LuaAlbumReceiver* rx_ = nullptr;
};

TEST_F(ReceiverTest, MessagesReachTheCallbacksWithTheirArguments) {
    // Bytes that are not valid text show that the file content reaches the script unchanged.
    const std::string bytes = "\x89PNG-ish\x01\x02";
    const auto path = std::filesystem::temp_directory_path() / "album-photo.bin";
    // The temporary stream is destroyed at the end of this statement, which writes out and closes
    // the file before the receiver reads it.
    std::ofstream(path, std::ios::binary) << bytes;
    Send("GetPhotoPath", path.string());
    Send("PickImageCallBack_Base64",
         net::EncodeBase64({reinterpret_cast<const uint8_t*>("abc"), 3}));
    Send("PickImageTypeError", "gif");
    Send("ImagePickerCancel", "x");
    Send("PickImageCallBack_Base64", "not base64 !!");  // an error line, no call
    Send("GetPhotoPath", (path.string() + ".missing"));  // likewise
    std::filesystem::remove(path);
    // Six messages make four calls. A photo path gives the content and the path, Base64 gives the
    // decoded bytes alone, a type error gives the text with false and 1, and a cancel gives just
    // the table.
    EXPECT_EQ(Strings("events"), (Texts{"tbl|" + bytes + "|" + path.string() + "|nil", "tbl|abc|nil|nil",
                                         "tbl|gif|false|1", "tbl|nil|nil|nil"}));
}

TEST_F(ReceiverTest, AReleasedTableOrCallbackSilencesTheReceiverAndDestroyReleasesAll) {
    auto select = rx_->selectCallback;
    // Without its table the receiver calls neither callback, although both are still set.
    rx_->luaObject.Dispose();
    Send("PickImageTypeError", "gif");
    Send("ImagePickerCancel", "x");
    EXPECT_TRUE(Strings("events").empty());

    rx_->SetLuaObject(Table("obj"));
    // With the table back and the select callback gone, the type error stays silent and the cancel
    // still arrives, so the list holds one entry.
    rx_->selectCallback.Dispose();
    Send("PickImageTypeError", "gif");
    Send("ImagePickerCancel", "x");
    EXPECT_EQ(Strings("events"), Texts{"tbl|nil|nil|nil"});

    // These handle copies outlive the component, so they can be asked after its destruction
    // whether the Lua references were released.
    auto table = rx_->luaObject;
    auto cancel = rx_->cancelCallback;
    engine::Ref<platform::LuaAlbumReceiver> ref(rx_);
    engine::Object::DestroyImmediate(go_);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(table.IsAlive());
    EXPECT_FALSE(cancel.IsAlive());
}

}  // namespace
}  // namespace vaskor::test

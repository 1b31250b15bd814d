// The upload panel: its texture steps, the fit, the crop and the one-shot
// callback, and a whole pick-zoom-drag-rotate-upload run.

#include <gtest/gtest.h>


#include "AlbumFixture.h"
#include "engine/ImageConversion.h"
#include "engine/ImageDecoding.h"
#include "engine/NativeMessages.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "net/Base64ReportUtil.h"
#include "platform/OpenAlbum.h"
#include "ui/layers/LuaHelper.h"
#include "ui/scroll/MyDrag.h"

namespace vaskor::test {
namespace {

using engine::Color32;
using engine::Texture2D;
using engine::Vector2;
using platform::OpenAlbum;
using Angle = OpenAlbum::TextureRotateAngle;

// The colour spells out the pixel's position, so a test can see where each pixel came from after a
// rotation or a crop.
Color32 At(int x, int y) { return Color32{uint8_t(x), uint8_t(y), 7, 255}; }

TEST_F(AlbumTest, PhotosFill80PercentOfTheReferenceInTheirTighterDirection) {
    // 80 percent of the reference is 1536 x 864. A 3072 x 864 photo is limited by its width and
    // halved to 1536 x 432, the 768 x 216 one is doubled to the same size, and the square is
    // limited by its height to 864. A zero photo side or an empty reference gives 0 x 0.
    const Vector2 ref{1920, 1080};
    EXPECT_EQ(OpenAlbum::ShownSize(3072, 864, ref), (engine::Vector2Int{1536, 432}));  // ratio 2
    EXPECT_EQ(OpenAlbum::ShownSize(768, 216, ref), (engine::Vector2Int{1536, 432}));   // ratio 0.5
    EXPECT_EQ(OpenAlbum::ShownSize(1000, 1000, ref), (engine::Vector2Int{864, 864}));
    EXPECT_EQ(OpenAlbum::ShownSize(0, 100, ref), (engine::Vector2Int{0, 0}));
    EXPECT_EQ(OpenAlbum::ShownSize(100, 100, {}), (engine::Vector2Int{0, 0}));
}

TEST_F(AlbumTest, RotateTextureMovesEveryPixelPerAngle) {
    Texture2D* src = Coords(3, 2);
    // Without a rotation the source itself is returned and not a copy, so a caller can't treat the
    // result as a separate texture.
    EXPECT_EQ(OpenAlbum::RotateTexture(src, Angle::AngleNone), src);
    struct Case {
        Angle angle;
        int w, h;
        // dx and dy give the place a source pixel moves to. For Angle90 on the 3 x 2 source, (0,
        // 0) goes to (1, 0) and (2, 1) goes to (0, 2); width and height change places for the
        // quarter turns.
        int (*dx)(int x, int y);
        int (*dy)(int x, int y);
    };
    const Case cases[] = {
        {Angle::Angle90, 2, 3, [](int, int y) { return 2 - 1 - y; }, [](int x, int) { return x; }},
        {Angle::Angle180, 3, 2, [](int x, int) { return 3 - 1 - x; }, [](int, int y) { return 2 - 1 - y; }},
        {Angle::Angle270, 2, 3, [](int, int y) { return y; }, [](int x, int) { return 3 - 1 - x; }},
    };
    for (const Case& c : cases) {
        Texture2D* t = OpenAlbum::RotateTexture(src, c.angle);
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->width, c.w);
        ASSERT_EQ(t->height, c.h);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(t->GetPixel(c.dx(x, y), c.dy(x, y)), At(x, y)) << int(c.angle) << ": " << x << "," << y;
    }
    // Above 3: a new texture into which nothing was copied.
    Texture2D* none = OpenAlbum::RotateTexture(src, static_cast<Angle>(4));
    ASSERT_NE(none, nullptr);
    EXPECT_NE(none, src);
    for (const Color32& p : none->GetPixels32()) EXPECT_EQ(p, (Color32{0, 0, 0, 0}));
}

TEST_F(AlbumTest, UploadAngleRoundsToTheNearestQuarterTurn) {
    // Angles read back from a transform are seldom exact, so values just beside a quarter turn
    // must still hit it. 359.9999 rounds to four turns, which is the same as none.
    const std::pair<float, Angle> cases[] = {{0, Angle::AngleNone},        {89.9999f, Angle::Angle90},
                                             {180.0001f, Angle::Angle180}, {269.99997f, Angle::Angle270},
                                             {359.9999f, Angle::AngleNone}, {-90, Angle::Angle90}};
    for (auto [deg, want] : cases) EXPECT_EQ(OpenAlbum::QuarterTurns(deg), want) << deg;
}

TEST_F(AlbumTest, CircleTextureClearsOutsideAndFadesTheThreeOuterRings) {
    Texture2D* t = Texture2D::Create(11, 11, false);
    std::vector<Color32> px(121, Color32{10, 20, 30, 255});
    t->SetPixels32(px);
    OpenAlbum::CircleTexture(t, 4);  // centre (5, 5)
    EXPECT_EQ(t->GetPixel(10, 5), (Color32{255, 255, 255, 0}));  // d 5
    // The ring at the radius keeps half of the alpha, and the next two inwards keep 0.7 and 0.9.
    // 255 times these is 127.5, 178.5 and 229.5, rounded up to 128, 179 and 230. The colour itself
    // stays.
    EXPECT_EQ(t->GetPixel(9, 5), (Color32{10, 20, 30, 128}));    // d 4: 0.5
    EXPECT_EQ(t->GetPixel(8, 5), (Color32{10, 20, 30, 179}));    // d 3: 0.7
    EXPECT_EQ(t->GetPixel(5, 7), (Color32{10, 20, 30, 230}));    // d 2: 0.9
    EXPECT_EQ(t->GetPixel(6, 5), (Color32{10, 20, 30, 255}));    // inside
    // The distance is cut to a whole number before the ring is chosen, so this diagonal pixel
    // belongs to the outermost ring although it lies beyond the radius.
    EXPECT_EQ(t->GetPixel(8, 8), (Color32{10, 20, 30, 128}));    // d floor(4.24) = 4
}

TEST_F(AlbumTest, ScaleTextureCutOutClampsIndicesAtBothEdges) {
    Texture2D* src = Coords(4, 4);
    // Past the right and top edge the blend extrapolates from the last pixel.
    Texture2D* right = OpenAlbum::ScaleTextureCutOut(src, 2, 1, 2.5f, 1);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->width, 3);
    EXPECT_EQ(right->height, 1);
    EXPECT_EQ(right->anisoLevel, 2);
    EXPECT_EQ(right->GetPixel(0, 0), At(2, 1));
    EXPECT_EQ(right->GetPixel(2, 0), At(3, 1));
    // A frame dragged past the left or bottom edge reads clamped indices
    // (the extrapolated channels clamp at 0) instead of before the pixels.
    Texture2D* left = OpenAlbum::ScaleTextureCutOut(src, -2, -3, 3, 4);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->GetPixel(0, 0), (Color32{0, 0, 7, 255}));
    // The frame starts at (-2, -3), so its output pixel (2, 3) falls on the source's (0, 0), the
    // only corner that touches the picture.
    EXPECT_EQ(left->GetPixel(2, 3), At(0, 0));
}

// The vertical 17.5 texels are rounded to 18. With the 400 x 200 texture one shown unit covers two
// texels, so 90 and 35 become 180 and 70 with nothing to round.
TEST_F(AlbumTest, CropOffsetsPlaceTheFrameCornerInTexturePixels) {
    // An image of 100 x 50 at the origin scaled 2 (so 200 x 100 shown over a
    // 100 x 50 texture); a 40 x 20 frame centred at (10, -5): its lower-left
    // corner is 90 x 35 shown units from the image's, 45 x 17.5 texels.
    EXPECT_EQ(OpenAlbum::CropOffsets({0, 0}, {2, 2}, {100, 50}, {10, -5}, {40, 20}, 100, 50),
              (engine::Vector2Int{45, 18}));
    // The same with a 4 x larger texture behind the image.
    EXPECT_EQ(OpenAlbum::CropOffsets({0, 0}, {2, 2}, {100, 50}, {10, -5}, {40, 20}, 400, 200),
              (engine::Vector2Int{180, 70}));
}

// ---- the panel ----

class PanelTest : public AlbumTest {
protected:
    void SetUp() override {
        AlbumTest::SetUp();
        activity_ = std::make_shared<engine::RecordingActivity>();
        activity_->Answer("openAlbum", engine::JavaResult());
        // The activity has to be current before the panel is activated below, since waking is what
        // calls openAlbum on it.
        engine::AndroidActivity::SetCurrent(activity_);
        using engine::ui::CreateUIObject;
        using engine::ui::GetRectTransform;
        root_ = CreateUIObject("UIRoot");
        // The photo is fitted to 80 percent of this reference resolution, which the panel finds
        // through the UI root supplied by the hook.
        root_->AddComponent<engine::ui::CanvasScaler>()->referenceResolution = {1920, 1080};
        engine::GameObject::Create("App")->AddComponent<ui::LuaHelper>()->hooks.uiRoot = [this] { return root_; };

        // The panel's template: built inactive, filled, then woken.
        auto* panel = CreateUIObject("UploadPanel", root_->transform());
        // While the panel is inactive, adding OpenAlbum doesn't wake it. Its references can be
        // filled in first and are complete when it starts.
        panel->SetActive(false);
        auto* tr = panel->transform();
        image_ = CreateUIObject("Photo", tr)->AddComponent<engine::ui::Image>();
        // The two frames belong to upload types 1 and 2, in this order, and their sizes differ so
        // that a mix-up would show.
        frames_[0] = GetRectTransform(CreateUIObject("HeadFrame", tr));
        frames_[0]->SetSizeDelta({200, 200});
        frames_[1] = GetRectTransform(CreateUIObject("UnionFrame", tr));
        frames_[1]->SetSizeDelta({300, 150});
        album_ = panel->AddComponent<OpenAlbum>();
        album_->image = engine::Ref<engine::ui::Image>(image_);
        album_->photoSlider = engine::Ref<engine::ui::Slider>(CreateUIObject("Slider", tr)->AddComponent<engine::ui::Slider>());
        album_->btnRotate = engine::Ref<engine::ui::Button>(CreateUIObject("Rotate", tr)->AddComponent<engine::ui::Button>());
        album_->btnUpLoad = engine::Ref<engine::ui::Button>(CreateUIObject("Upload", tr)->AddComponent<engine::ui::Button>());
        album_->txtUpLoading = engine::Ref<engine::GameObject>(CreateUIObject("Uploading", tr));
        album_->testImage = engine::Ref<engine::GameObject>(CreateUIObject("Test", tr));
        // imgMasks and rangeObjArray are filled in step: index i of both belongs to the same
        // upload type. Each mask has its own drag component, but both move the one photo.
        for (int i = 0; i < 2; ++i) {
            auto* mask = CreateUIObject("Mask" + std::to_string(i), tr);
            auto* drag = mask->AddComponent<ui::MyDrag>();
            drag->imgRect = engine::Ref<engine::ui::RectTransform>(GetRectTransform(image_->gameObject()));
            drag->canvas = engine::Ref<engine::ui::RectTransform>(GetRectTransform(panel));
            album_->imgMasks.emplace_back(mask);
            album_->rangeObjArray.emplace_back(frames_[i]);
        }
        panel->SetActive(true);
        // The script callback counts its calls, checks that it was given the very table it was
        // registered with, and keeps the text and the texture in globals for the tests to read.
        Do("function onUpload(t, text, tex) calls = (calls or 0) + 1; gotTable = t == obj; "
           "base64 = text; uploaded = tex end");
    }
    void TearDown() override {
        // The uiRoot hook captures this fixture, so it must be gone before the fixture is.
        ui::LuaHelper::ResetStatics();
        AlbumTest::TearDown();
    }
    void Send(const std::string& method, const std::string& text) {
        // The message is addressed by object name, which must match the name the panel was created
        // with. The frame afterwards delivers it.
        engine::NativeMessages::Send("UploadPanel", method, text);
        Frame();
    }
    std::string PhotoBase64(int w, int h) {
        Texture2D* t = Texture2D::Create(w, h, false);
        std::vector<Color32> px(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) px[size_t(y) * w + x] = Color32{uint8_t(x * 255 / w), uint8_t(y * 255 / h), 90, 255};
        t->SetPixels32(px);
        const auto png = engine::ImageConversion::EncodeToPNG(*t);
        // The PNG bytes are a copy of their own, so the texture can be destroyed at once.
        engine::Object::DestroyImmediate(t);
        return net::EncodeBase64(png);
    }

    std::shared_ptr<engine::RecordingActivity> activity_;
    engine::GameObject* root_ = nullptr;
    engine::ui::Image* image_ = nullptr;
    engine::ui::RectTransform* frames_[2] = {};
    OpenAlbum* album_ = nullptr;
};

TEST_F(PanelTest, WakingOpensTheAlbumAndHidesEverything) {
    ASSERT_EQ(activity_->CallsOf("openAlbum").size(), 1u);
    EXPECT_FALSE(image_->gameObject()->activeSelf());
    EXPECT_FALSE(album_->photoSlider->gameObject()->activeSelf());
    EXPECT_FALSE(album_->imgMasks[0]->activeSelf());
    // Before a type is chosen, the head frame is the one in use.
    EXPECT_EQ(album_->rangeObject.get(), frames_[0]);
    // Types count from 1, so type 2 selects index 1 of the masks and frames. The choice is also
    // passed on to that mask's drag component, which needs the frame for its limits.
    album_->SetUpLoadType(2);
    EXPECT_EQ(album_->rangeObject.get(), frames_[1]);
    EXPECT_FALSE(album_->imgMasks[0]->activeSelf());
    EXPECT_TRUE(album_->imgMasks[1]->activeSelf());
    EXPECT_EQ(album_->imgMasks[1]->GetComponent<ui::MyDrag>()->rangeObject.get(), frames_[1]);
    EXPECT_TRUE(album_->btnUpLoad->gameObject()->activeSelf());
}

TEST_F(PanelTest, CancelCallsTheCallbackWithItsTableOnceThenReleasesIt) {
    album_->SetUploadCallBack(Fn("onUpload"), Table("obj"));
    // This copy of the handle outlives the panel's own use of it and shows at the end that the
    // callback was really released.
    auto cb = album_->uploadCallBack;
    Send("ImagePickerCancel", "");
    Send("ImagePickerCancel", "");
    EXPECT_EQ(Global("calls"), "1");
    EXPECT_EQ(Eval("gotTable"), "true");
    // On cancelling, the callback gets its table but no picture text.
    EXPECT_EQ(Global("base64"), "nil");
    EXPECT_FALSE(cb.IsAlive());
}

TEST_F(PanelTest, BadPhotosLeaveThePanelWaiting) {
    // Three failures at different stages: text that isn't Base64, valid Base64 whose bytes are no
    // image, and a path without a file. After each the panel must hold no texture and keep the
    // photo hidden.
    Send("PickImageCallBack_Base64", "*** not base64 ***");
    Send("PickImageCallBack_Base64", net::EncodeBase64(std::vector<uint8_t>{1, 2, 3, 4}));
    Send("GetPhotoPath", "/nonexistent/photo.png");
    EXPECT_FALSE(album_->m_Tex);
    EXPECT_FALSE(image_->gameObject()->activeSelf());
}

// The zoom handler's corrections after scaling, against the 200 x 200 head
// frame (offsets -100 .. 100): the image's lower-left corner inside the frame
// snaps to the frame's (or, below it, keeps its offsets); one that overhangs
// on the left and on the right is left alone; one that overhangs on the left
// only keeps its offsets while its bottom is inside the frame, else its
// upper-right corner takes the frame's.
TEST_F(PanelTest, ZoomCorrectsTheImageOffsetsAgainstTheFrame) {
    album_->SetUpLoadType(1);
    // A right edge at exactly 100 counts as inside, as the fifth case shows: its upper-right
    // corner is still moved. The table covers the branches by which edge overhangs, so a change in
    // the order of the tests in the handler would show up here.
    const struct {
        const char* what;
        Vector2 min, max;        // the image's offsets before the zoom
        Vector2 wantMin, wantMax;
    } cases[] = {
        {"inside: lower-left to the frame's", {-60, -40}, {160, 140}, {-100, -100}, {160, 140}},
        {"left edge in, bottom out", {-60, -130}, {160, 90}, {-60, -130}, {160, 90}},
        {"left out, right edge in, bottom in", {-130, -40}, {90, 140}, {-130, -40}, {90, 140}},
        {"left out, right edge in, bottom out: upper-right to the frame's", {-130, -130}, {90, 140}, {-130, -130}, {100, 100}},
        {"left out, right edge at the frame's, bottom out", {-130, -130}, {100, 140}, {-130, -130}, {100, 100}},
        {"left out, right out: stop", {-130, -40}, {120, 140}, {-130, -40}, {120, 140}},
        {"left out, right out, bottom out: stop", {-130, -130}, {120, 90}, {-130, -130}, {120, 90}},
    };
    auto* img = album_->imgRect.get();
    ASSERT_NE(img, nullptr);
    // The table's numbers assume this frame position, so it is checked first.
    ASSERT_EQ(frames_[0]->offsetMin(), (Vector2{-100, -100}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        img->SetOffsetMin(c.min);
        img->SetOffsetMax(c.max);
        // The handler is called directly with the same value each time, so the scale is equal in
        // each case and only the offsets differ.
        album_->OnSliderChanged(0.5f);
        EXPECT_FLOAT_EQ(img->localScale().x, 1.5f);  // 0.5 x 3 + minScale 0 (no photo yet)
        EXPECT_EQ(img->offsetMin(), c.wantMin);
        EXPECT_EQ(img->offsetMax(), c.wantMax);
    }
}

TEST_F(PanelTest, PickZoomDragRotateAndUploadHandsOverAFrameSizedJpeg) {
    album_->SetUpLoadType(1);
    album_->SetUploadCallBack(Fn("onUpload"), Table("obj"));
    // The 3072 x 864 photo is shrunk on arrival: the texture kept by the panel already has the
    // fitted size of 1536 x 432.
    Send("PickImageCallBack_Base64", PhotoBase64(3072, 864));
    ASSERT_TRUE(album_->m_Tex);
    EXPECT_EQ(album_->m_Tex->width, 1536);
    EXPECT_EQ(album_->m_Tex->height, 432);
    EXPECT_TRUE(image_->gameObject()->activeSelf());
    EXPECT_EQ(album_->sizeDelta.x, 1536.0f);
    // minScale covers the 200 x 200 frame: 200 / 432.
    EXPECT_NEAR(album_->minScale, 200.0f / 432.0f, 1e-5);
    // The photo opens with the slider's middle value, 0.5 x 3, on top of minScale. The height
    // decides minScale, because 200 / 432 is larger than 200 / 1536.
    EXPECT_NEAR(album_->imgRect->localScale().x, 1.5f + 200.0f / 432.0f, 1e-5);

    // The scale becomes 0.2 x 3 + 0.463, about 1.063, so the photo is some 459 units high and
    // still covers the frame. The zoom comes before the drag because the allowed positions depend
    // on the scale.
    album_->photoSlider->set_value(0.2f);  // zoom
    auto* drag = album_->imgMasks[0]->GetComponent<ui::MyDrag>();
    // Cover turns the requested position into the one to be used, standing in for a pointer drag.
    album_->imgRect->SetAnchoredPosition(drag->Cover({120, -40}));  // drag
    album_->btnRotate->onClick.Invoke();
    EXPECT_NEAR(album_->imgRect->localEulerAngles().z, 90.0f, 1e-3);
    // The upload runs within the click: the callback has been called and released by the time
    // Invoke returns.
    album_->btnUpLoad->onClick.Invoke();

    EXPECT_TRUE(album_->txtUpLoading->activeSelf());
    EXPECT_FALSE(album_->btnUpLoad->gameObject()->activeSelf());
    ASSERT_EQ(Global("calls"), "1");
    EXPECT_EQ(Eval("gotTable"), "true");
    EXPECT_FALSE(album_->uploadCallBack.IsAlive());
    // Decoding the text and the image again proves that the script got a readable JPEG. Its size
    // is that of the head frame, 200 x 200, whatever the zoom, drag and rotation were.
    const auto jpg = net::DecodeBase64(Global("base64"));
    ASSERT_TRUE(jpg);
    ASSERT_EQ(engine::ImageDecoding::Sniff(*jpg), engine::ImageDecoding::Format::Jpeg);
    std::string error;
    Texture2D* back = engine::ImageDecoding::Decode(*jpg, error);
    ASSERT_NE(back, nullptr) << error;
    EXPECT_EQ(back->width, 200);
    EXPECT_EQ(back->height, 200);
    // A second press calls nothing: the callback was one-shot.
    album_->btnUpLoad->onClick.Invoke();
    EXPECT_EQ(Global("calls"), "1");
}

}  // namespace
}  // namespace vaskor::test

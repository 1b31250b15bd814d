// LuaUtil's render targets, screenshots (decoded back from the PNG file),
// culling masks, camera units and post-processing switches.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/render/Camera.h"
#include "engine/render/LayerMask.h"
#include "engine/render/PostProcessLayer.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "render/DepthRenderer.h"
#include "render/cameras/CameraManager.h"
#include "render/cameras/CameraUnit.h"
#include "root/LuaUtilFixture.h"
#include "ui/layers/LuaHelper.h"

namespace vaskor::test {
namespace {

namespace fs = std::filesystem;
using engine::Camera;
using engine::GameObject;
using ::testing::HasSubstr;

// An 8-bit RGBA PNG read back: its size and pixels, top row first.
struct Image {
    uint32_t width = 0, height = 0;
    std::vector<engine::Color32> pixels;
};

// PNG stores its integers with the most significant byte first, so the bytes 0, 0, 1, 2 give 258.
// Each byte is widened before its shift, as a byte of 0x80 or more shifted by 24 would not fit a
// signed int.
uint32_t BigEndian(const unsigned char* p) { return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3]; }

// Walks the chunks, joins the compressed data, inflates it in one call and copies the pixels out.
// It handles just the one layout the captures are expected to use; the expectations inside fail
// the running test when a file has another bit depth, colour type or row filter.
Image DecodePng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Image img;
    // A file that could not be opened reads as no bytes. The 0 x 0 image returned here then fails
    // the caller's size checks.
    if (bytes.size() < 8) return img;
    std::vector<unsigned char> idat;
    // Chunks start after the 8-byte signature. Each one wraps its data in 12 bytes: length, type
    // and checksum, so the walk ends when less than an empty chunk is left.
    for (size_t at = 8; at + 12 <= bytes.size();) {
        const uint32_t len = BigEndian(&bytes[at]);
        const std::string type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
        const unsigned char* data = &bytes[at + 8];
        if (type == "IHDR") {
            img.width = BigEndian(data);
            img.height = BigEndian(data + 4);
            EXPECT_EQ(data[8], 8);  // bits per channel
            EXPECT_EQ(data[9], 6);  // RGBA
        } else if (type == "IDAT") {
            // The compressed stream may be split over several IDAT chunks. They form one zlib
            // stream and have to be joined in file order before inflating.
            idat.insert(idat.end(), data, data + len);
        }
        // Skips the framing and the data together: an IHDR at 8 with 13 bytes of data puts the
        // next chunk at 33.
        at += 12 + len;
    }
    // Each row has one filter byte before its pixels, so a row of 8 pixels takes 33 bytes.
    const size_t stride = size_t{img.width} * 4 + 1;
    std::vector<unsigned char> raw(stride * img.height);
    uLongf rawLen = raw.size();
    // rawLen goes in as the capacity and comes out as the bytes written. A stream longer than the
    // image fails here, a shorter one at the next check.
    EXPECT_EQ(uncompress(raw.data(), &rawLen, idat.data(), idat.size()), Z_OK);
    EXPECT_EQ(rawLen, raw.size());
    for (uint32_t y = 0; y < img.height; ++y) {
        // Filter 0 means the row's bytes are stored as they are. With another filter they would be
        // differences from neighbouring bytes and the copy below would be wrong.
        EXPECT_EQ(raw[y * stride], 0) << "rows are not filtered";
        for (uint32_t x = 0; x < img.width; ++x) {
            // The 1 steps over the filter byte: with 8 pixels to a row, pixel 2 of row 1 starts at
            // 33 + 1 + 8 = 42.
            const unsigned char* p = &raw[y * stride + 1 + x * 4];
            img.pixels.push_back({p[0], p[1], p[2], p[3]});
        }
    }
    return img;
}

class LuaUtilCamerasTest : public LuaUtilTest {
protected:
    void SetUp() override {
        LuaUtilTest::SetUp();
        // The manager is a singleton that outlives a test, so it is dropped both before and after
        // each one; a camera registered elsewhere would otherwise show up here.
        render::CameraManager::DestroyInstance();
        // These three are static as well. The post-processing test relies on their being empty
        // until its first lookup.
        root::LuaUtil::dudPostVignette.reset();
        root::LuaUtil::dudPostChromaticAberration.reset();
        root::LuaUtil::dudColorGrading.reset();
    }
    void TearDown() override {
        render::CameraManager::DestroyInstance();
        LuaUtilTest::TearDown();
    }
    // A UI root whose canvas renders with `camera`, as the UI layer helper
    // hands it out.
    Camera* UiCamera(engine::Color clear) {
        GameObject* camGo = GameObject::Create("UICamera");
        auto* cam = camGo->AddComponent<Camera>();
        // With a solid clear colour and nothing else in the scene, a rendered pixel has a known
        // value, which the tests compare exactly.
        cam->set_clearFlags(engine::CameraClearFlags::SolidColor);
        cam->set_backgroundColor(clear);
        GameObject* uiRoot = engine::ui::CreateUIObject("UIRoot", nullptr);
        uiRoot->AddComponent<engine::ui::Canvas>()->worldCamera = cam;
        // The App object exists just to carry the helper. Scripts that pass nil for the camera
        // reach this one through the hook, the root's canvas and its worldCamera.
        GameObject::Create("App")->AddComponent<ui::LuaHelper>()->hooks.uiRoot = [uiRoot] { return uiRoot; };
        return cam;
    }
};

TEST_F(LuaUtilCamerasTest, ScreenshotsRenderTheUiCameraIntoTheWholeImageAtEveryRatio) {
    Camera* cam = UiCamera({1, 0, 0, 1});
    // Taken as a starting point: the later checks ask for the same balance again, not for zero.
    const int balance = engine::RenderTexture::TemporaryBalance();
    const std::string expected = persistent() + "/zandor.png";
    struct Case {
        // Passed for both ratio arguments. It scales the 8 x 4 rectangle, so 0.5 gives a 4 x 2
        // image and 2 gives 16 x 8.
        float ratio;
        uint32_t width, height;
    } cases[] = {{0.5f, 4, 2}, {1, 8, 4}, {2, 16, 8}};
    for (const Case& c : cases) {
        // Each pass writes the same file name, so a leftover from the pass before could be decoded
        // in place of a capture that failed.
        fs::remove(expected);
        // The empty path selects the default file name and nil selects the UI camera. The offset
        // of 3 and 5 must not change the size of the image.
        Do("path = LuaUtil.CaptureScreenshot('', {x = 3, y = 5, width = 8, height = 4}, nil, " + std::to_string(c.ratio) +
           ", " + std::to_string(c.ratio) + ")");
        EXPECT_EQ(Global("path"), expected);
        EXPECT_TRUE(console_->Contains(expected));
        const Image img = DecodePng(expected);
        EXPECT_EQ(img.width, c.width) << c.ratio;
        EXPECT_EQ(img.height, c.height) << c.ratio;
        // Every pixel is the camera's clear colour: nothing of the enlarged
        // image is left unread, and the 24-bit capture is opaque.
        for (const engine::Color32& p : img.pixels) ASSERT_EQ(p, (engine::Color32{255, 0, 0, 255})) << c.ratio;
        EXPECT_EQ(engine::RenderTexture::TemporaryBalance(), balance) << "the capture's texture went back";
        // The capture has to undo both redirections. If either stayed, later rendering or reading
        // would go to a texture already handed back to the pool.
        EXPECT_EQ(cam->targetTexture(), nullptr);
        EXPECT_EQ(engine::RenderTexture::active(), nullptr);
    }

    // A path of the script's own inside the folder, replacing what is there.
    const std::string own = persistent() + "/shots/a.png";
    fs::create_directories(persistent() + "/shots");
    // The temporary stream closes at the end of this statement, so the old content is on disk
    // before the capture runs.
    std::ofstream(own) << "old";
    Set("cam", cam);
    EXPECT_EQ(Eval("LuaUtil.CaptureScreenshot('" + own + "', {width = 2, height = 2}, cam, 1, 1)"), own);
    // The three bytes of "old" are too short for a signature and would decode to width 0, so a
    // width of 2 proves the file was replaced.
    EXPECT_EQ(DecodePng(own).width, 2u);
}

TEST_F(LuaUtilCamerasTest, ScreenshotsOutsideThePersistentFolderFailAfterTheTexturesWentBack) {
    UiCamera({0, 0, 1, 1});
    const int balance = engine::RenderTexture::TemporaryBalance();
    const fs::path outside = fs::path(persistent()).parent_path() / "escape.png";
    // Three ways out: an absolute path beside the folder, one that begins with the folder's own
    // name and climbs out with "..", which a bare prefix comparison would accept, and a relative
    // path.
    for (const std::string& path : {outside.string(), persistent() + "/../escape.png", std::string("relative.png")}) {
        EXPECT_THAT(Error("LuaUtil.CaptureScreenshot('" + path + "', {width = 4, height = 4}, nil, 1, 1)"),
                    HasSubstr("is outside the persistent data folder"))
            << path;
        // The error must not skip the release of the capture's texture.
        EXPECT_EQ(engine::RenderTexture::TemporaryBalance(), balance) << path;
    }
    // The first two paths both name this file, so one check covers them.
    EXPECT_FALSE(fs::exists(outside));
    EXPECT_THAT(Error("LuaUtil.CaptureScreenshot('', nil, nil, 1, 1)"), HasSubstr("invalid arguments to method"));
    // A width of 4 at ratio 0.1 comes to 0.4, less than one pixel.
    EXPECT_THAT(Error("LuaUtil.CaptureScreenshot('', {width = 4, height = 4}, nil, 0.1, 1)"), HasSubstr("cannot be made"));
}

TEST_F(LuaUtilCamerasTest, RenderTexturesComeFromThePoolAndCameraRendersFillThem) {
    Camera* ui = UiCamera({0, 1, 0, 1});
    const int balance = engine::RenderTexture::TemporaryBalance();
    Do("rt = LuaUtil.CreateRenderTexture(32, 16, 24, 2)");
    auto* rt = Get<engine::RenderTexture>("rt");
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->width(), 32);
    EXPECT_EQ(rt->depth(), 24);
    EXPECT_EQ(rt->antiAliasing(), 2);
    EXPECT_EQ(rt->format(), engine::RenderTextureFormat::ARGB32);
    // Releasing nil must do nothing: the balance below allows for exactly one texture handed back.
    Do("LuaUtil.ReleaseRenderTexture(rt) LuaUtil.ReleaseRenderTexture(nil)");
    EXPECT_EQ(engine::RenderTexture::TemporaryBalance(), balance);

    const int renders = ui->renderCount();
    Do("shot = LuaUtil.CreateCameraRenderTexture(nil, 8, 8)");
    auto* shot = Get<engine::RenderTexture>("shot");
    ASSERT_NE(shot, nullptr);
    // A nil camera falls back to the UI camera, which renders exactly once for the call.
    EXPECT_EQ(ui->renderCount(), renders + 1);
    EXPECT_EQ(ui->targetTexture(), nullptr);
    EXPECT_EQ(shot->depth(), 0);
    // Index 63 is the last of the 8 x 8 pixels.
    EXPECT_EQ(shot->pixels()[63], (engine::Color32{0, 255, 0, 255}));
    Do("LuaUtil.ReleaseRenderTexture(shot)");
    EXPECT_EQ(engine::RenderTexture::TemporaryBalance(), balance);
}

TEST_F(LuaUtilCamerasTest, CullingMasksUseTheLayersLowFiveBits) {
    GameObject* mainGo = GameObject::Create("Main");
    mainGo->set_tag("MainCamera");
    auto* main = mainGo->AddComponent<Camera>();
    // Needed by the table's last row: RemoveMask also drops the layers that the main camera does
    // not see.
    main->set_cullingMask(~(1 << 4));  // the main camera does not see layer 4
    auto* cam = GameObject::Create("Other")->AddComponent<Camera>();
    Set("cam", cam);
    // The rows run in order on one camera and build on each other's mask. Layers wrap to five
    // bits: 33 & 31 is 1, and -1 & 31 is 31, the sign bit, hence INT_MIN. An unknown layer name
    // ends up at bit 31 too. In the last row bits 5, 4 and 31 are set; removing 5 and masking with
    // the main camera leaves 31.
    struct Case {
        const char* call;
        int mask;
    } cases[] = {
        {"LuaUtil.SetCullingMask(cam, 33)", 1 << 1},
        {"LuaUtil.SetCullingMask(cam, -1)", INT_MIN},
        {"LuaUtil.AddMask(cam, 3)", INT_MIN | (1 << 3)},
        {"LuaUtil.AddCameraCullingMask(cam, 'Water')", INT_MIN | (1 << 3) | (1 << engine::LayerMask::NameToLayer("Water"))},
        {"LuaUtil.SetCullingMask(cam, 5) LuaUtil.AddMask(cam, 4) LuaUtil.AddCameraCullingMask(cam, 'no such layer')",
         (1 << 5) | (1 << 4) | INT_MIN},
        {"LuaUtil.RemoveMask(cam, 5)", INT_MIN},  // 5 removed, 4 unseen by the main camera
    };
    for (const Case& c : cases) {
        Do(c.call);
        EXPECT_EQ(cam->cullingMask(), c.mask) << c.call;
    }
    EXPECT_THAT(Error("LuaUtil.SetCullingMask(nil, 1)"), HasSubstr("invalid arguments"));
    // Unlike the culling mask call, the rectangle call ignores a nil camera.
    Do("LuaUtil.SetCameraRect(cam, 0, 0.5, 1, 0.5) LuaUtil.SetCameraRect(nil, 0, 0, 1, 1)");
    EXPECT_EQ(cam->rect(), (engine::Rect{0, 0.5f, 1, 0.5f}));

    // Destroyed at once, so that the next call finds no main camera; it then both raises an error
    // and logs.
    engine::Object::DestroyImmediate(mainGo);
    EXPECT_THAT(Error("LuaUtil.RemoveMask(cam, 1)"), HasSubstr("there is no main camera"));
    EXPECT_TRUE(console_->Contains("Camera.main is null!"));
}

TEST_F(LuaUtilCamerasTest, CameraUnitsAreAddedOnceAndMainRegistersAsMainOnAnActiveObject) {
    GameObject* go = GameObject::Create("WorldCamera");
    auto* cam = go->AddComponent<Camera>();
    Set("go", go);
    // The second call finds the unit that the first one added and must leave its type as Main; the
    // nil call is ignored.
    Do("LuaUtil.AddMainCameraUnit(go) LuaUtil.AddCameraUnit(go) LuaUtil.AddCameraUnit(nil)");
    EXPECT_EQ(go->GetComponents<render::CameraUnit>().size(), 1u);
    EXPECT_EQ(go->GetComponent<render::CameraUnit>()->CameraType, render::CameraManager::ECameraType::Main);
    EXPECT_EQ(render::CameraManager::Instance().Registered(render::CameraManager::ECameraType::Main), cam);

    GameObject* plain = GameObject::Create("Plain");
    plain->AddComponent<Camera>();
    Set("plain", plain);
    Do("LuaUtil.AddCameraUnit(plain)");
    EXPECT_EQ(plain->GetComponent<render::CameraUnit>()->CameraType, render::CameraManager::ECameraType::None);
}

TEST_F(LuaUtilCamerasTest, DepthRendererSwitchesOnAndOff) {
    GameObject* go = GameObject::Create("Cam");
    go->AddComponent<Camera>();
    auto* depth = go->AddComponent<render::DepthRenderer>();
    Set("go", go);
    Do("LuaUtil.SetDepthRendererEnable(go, false)");
    EXPECT_FALSE(depth->enabled());
    // The nil call comes last and asks for false, so the check below would notice if it reached
    // this renderer.
    Do("LuaUtil.SetDepthRendererEnable(go, true) LuaUtil.SetDepthRendererEnable(nil, false)");
    EXPECT_TRUE(depth->enabled());
}

TEST_F(LuaUtilCamerasTest, PostProcessingSettingsAreKeptFromTheVolumeAndSwitchedInOrder) {
    GameObject* camGo = GameObject::Create("Main");
    camGo->set_tag("MainCamera");
    camGo->AddComponent<Camera>();
    auto* layer = camGo->AddComponent<engine::PostProcessLayer>();
    GameObject* volumeGo = GameObject::Create("PostProcessingVolume");
    auto* volume = volumeGo->AddComponent<engine::PostProcessVolume>();
    // The test keeps pointers to the profile's own settings, so what LuaUtil writes through its
    // stored references can be read here directly.
    auto* vignette = volume->sharedProfile->AddSettings<engine::Vignette>();
    auto* aberration = volume->sharedProfile->AddSettings<engine::ChromaticAberration>();

    // Before any lookup nothing is stored, so nothing changes.
    Do("LuaUtil.SetDUDPostProcessingParam(0.5, 0.2)");
    // The second argument is meant for the vignette; 0 shows the call had nothing to write to.
    EXPECT_EQ(vignette->intensity, 0);

    // This lookup fills the stored references and passes its argument on to the active flag of the
    // settings found.
    Do("LuaUtil.GetDUDPostProcessVolumeObj(false)");
    EXPECT_FALSE(vignette->active);
    EXPECT_FALSE(aberration->active);
    EXPECT_EQ(root::LuaUtil::dudColorGrading, nullptr) << "the profile has no colour grading";
    // The third value belongs to the colour grading, which this profile lacks; the call must still
    // apply the other two.
    Do("LuaUtil.SetDUDPostProcessingParam(0.5, 0.2, 30)");
    EXPECT_FLOAT_EQ(aberration->intensity, 0.5f);
    EXPECT_FLOAT_EQ(vignette->intensity, 0.2f);

    // Switched off, the volume is inactive and no longer found: switching on
    // again enables the layer only.
    Do("LuaUtil.SetDUDCameraPostProcessLayerEnable(false)");
    EXPECT_FALSE(layer->enabled());
    EXPECT_FALSE(volumeGo->activeSelf());
    Do("LuaUtil.SetDUDCameraPostProcessLayerEnable(true)");
    EXPECT_TRUE(layer->enabled());
    EXPECT_FALSE(volumeGo->activeSelf());

    // The stored settings stay when the volume is not found.
    Do("LuaUtil.GetDUDPostProcessVolumeObj(true)");
    EXPECT_TRUE(vignette->active);
    EXPECT_TRUE(aberration->active);
}

}  // namespace
}  // namespace vaskor::test

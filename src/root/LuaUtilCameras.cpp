// LuaUtil: render targets from the engine's pool, one-off camera renders,
// the screenshot file, viewports and culling masks, camera units, the depth
// renderer's switch and the post-processing volume's few settings.
//
// CaptureScreenshot writes where a script says, so it writes only inside
// the persistent data folder (compared as canonical paths); any other path
// fails the call after the capture's textures were handed back.

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/Application.h"
#include "engine/Assets.h"
#include "engine/Console.h"
#include "engine/GameObject.h"
#include "engine/ImageConversion.h"
#include "engine/lua/LuaException.h"
#include "engine/render/Camera.h"
#include "engine/render/LayerMask.h"
#include "engine/render/PostProcessLayer.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderTexture.h"
#include "render/DepthRenderer.h"
#include "render/cameras/CameraManager.h"
#include "render/cameras/CameraUnit.h"
#include "root/LuaUtil.h"
#include "root/LuaUtilFolders.h"
#include "ui/layers/LuaHelper.h"

namespace vaskor::root {

namespace fs = std::filesystem;
using engine::Camera;
using engine::GameObject;
using engine::RenderTexture;
using engine::lua::ScriptError;

std::shared_ptr<engine::Vignette> LuaUtil::dudPostVignette;
std::shared_ptr<engine::ChromaticAberration> LuaUtil::dudPostChromaticAberration;
std::shared_ptr<engine::ColorGrading> LuaUtil::dudColorGrading;

namespace {

constexpr const char* kVolumeName = "PostProcessingVolume";
constexpr const char* kDefaultScreenshot = "/zandor.png";

// The bit of a layer number: only its low five bits count, so -1 (an
// unknown layer name) is layer 31 and no shift runs past the word.
int LayerBit(int layer) { return static_cast<int>(1u << (static_cast<unsigned>(layer) & 31u)); }

Camera& CameraOrUi(Camera* camera, const char* member) {
    if (!camera) camera = ui::LuaHelper::UICamera();
    if (!camera) throw ScriptError(std::string(member) + ": there is no UI camera");
    return *camera;
}

// The path a screenshot may be written to, or a script error.
fs::path ScreenshotPath(const std::string& path) {
    const std::string& persistent = engine::Application::persistentDataPath();
    fs::path file = folders::Canonical(path);
    if (persistent.empty() || !folders::Within(file, folders::Canonical(persistent)) || file.filename().empty())
        throw ScriptError("CaptureScreenshot: the path \"" + path + "\" is outside the persistent data folder");
    return file;
}

}  // namespace

// ---- Render targets and one-off renders ----------------------------------------

RenderTexture* LuaUtil::CreateRenderTexture(int width, int height, int depth, int antiAliasing) {
    RenderTexture* rt = RenderTexture::GetTemporary(width, height, depth, engine::RenderTextureFormat::ARGB32,
                                                    engine::RenderTextureReadWrite::Default, antiAliasing);
    if (!rt) throw ScriptError("CreateRenderTexture: no render texture of " + std::to_string(width) + " x " + std::to_string(height));
    return rt;
}

void LuaUtil::ReleaseRenderTexture(RenderTexture* rt) {
    if (rt) RenderTexture::ReleaseTemporary(rt);
}

RenderTexture* LuaUtil::CreateCameraRenderTexture(Camera* camera, int textureWidth, int textureHeight) {
    Camera& cam = CameraOrUi(camera, "CreateCameraRenderTexture");
    RenderTexture* rt = RenderTexture::GetTemporary(textureWidth, textureHeight, 0, engine::RenderTextureFormat::ARGB32,
                                                    engine::RenderTextureReadWrite::Default, 1);
    if (!rt)
        throw ScriptError("CreateCameraRenderTexture: no render texture of " + std::to_string(textureWidth) + " x " +
                          std::to_string(textureHeight));
    cam.set_targetTexture(rt);
    cam.Render();
    cam.set_targetTexture(nullptr);
    return rt;
}

std::string LuaUtil::CaptureScreenshot(const std::optional<std::string>& path, engine::Rect rect, Camera* camera,
                                       float widthRatio, float heightRatio) {
    Camera& cam = CameraOrUi(camera, "CaptureScreenshot");
    const float fw = std::trunc(rect.width * widthRatio), fh = std::trunc(rect.height * heightRatio);
    if (!(fw >= 1 && fh >= 1 && fw <= RenderTexture::kMaxSize && fh <= RenderTexture::kMaxSize))
        throw ScriptError("CaptureScreenshot: a capture of " + std::to_string(fw) + " x " + std::to_string(fh) +
                          " pixels cannot be made");
    const int w = static_cast<int>(fw), h = static_cast<int>(fh);

    RenderTexture* rt = RenderTexture::GetTemporary(w, h, 17, engine::RenderTextureFormat::ARGB32,
                                                    engine::RenderTextureReadWrite::Default, 1);
    if (!rt) throw ScriptError("CaptureScreenshot: no render texture for the capture");
    cam.set_targetTexture(rt);
    cam.Render();
    RenderTexture::set_active(rt);

    // The whole w x h image is read: reading the unscaled rectangle would
    // leave most of an enlarged capture empty and run past a reduced one.
    engine::Texture2D* tex = engine::Texture2D::Create(w, h, false);
    std::vector<uint8_t> png;
    if (tex) {
        tex->format = "RGB24";
        engine::ReadPixels(*tex, engine::Rect{0, 0, fw, fh}, 0, 0);
        // 24-bit colour keeps no alpha.
        std::vector<engine::Color32> px(tex->GetPixels32().begin(), tex->GetPixels32().end());
        for (engine::Color32& c : px) c.a = 255;
        tex->SetPixels32(px);
        tex->Apply();
    }

    cam.set_targetTexture(nullptr);
    RenderTexture::set_active(nullptr);
    RenderTexture::ReleaseTemporary(rt);
    if (tex) {
        png = engine::ImageConversion::EncodeToPNG(*tex);
        engine::Object::DestroyImmediate(tex);
    }
    if (png.empty()) throw ScriptError("CaptureScreenshot: the capture could not be encoded");

    const std::string target =
        path && !path->empty() ? *path : engine::Application::persistentDataPath() + kDefaultScreenshot;
    const fs::path file = ScreenshotPath(target);
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        if (!out) throw ScriptError("CaptureScreenshot: could not write \"" + target + "\"");
    }
    engine::Debug::Log(target);
    return target;
}

// ---- Viewports and culling masks --------------------------------------------------

void LuaUtil::SetCameraRect(Camera* camera, float x, float y, float w, float h) {
    if (camera) camera->set_rect({x, y, w, h});
}

void LuaUtil::SetCullingMask(Camera& camera, int layer) { camera.set_cullingMask(LayerBit(layer)); }

void LuaUtil::AddMask(Camera& camera, int layer) { camera.set_cullingMask(camera.cullingMask() | LayerBit(layer)); }

void LuaUtil::RemoveMask(Camera& camera, int layer) {
    Camera* main = render::CameraManager::Instance().Main();
    if (!main) throw ScriptError("RemoveMask: there is no main camera");
    camera.set_cullingMask((main->cullingMask() & ~LayerBit(layer)) & camera.cullingMask());
}

void LuaUtil::AddCameraCullingMask(Camera& camera, const std::string& layerName) {
    camera.set_cullingMask(camera.cullingMask() | LayerBit(engine::LayerMask::NameToLayer(layerName)));
}

// ---- Camera units and the depth renderer ---------------------------------------------

void LuaUtil::AddCameraUnit(GameObject* go) {
    if (!go || go->GetComponent<render::CameraUnit>()) return;
    go->AddComponent<render::CameraUnit>();
}

void LuaUtil::AddMainCameraUnit(GameObject* go) {
    if (!go || go->GetComponent<render::CameraUnit>()) return;
    // The type is set before the unit joins the object, so it registers as
    // Main when it wakes, on an active object as on an inactive one.
    auto unit = std::make_shared<render::CameraUnit>();
    unit->CameraType = render::CameraUnit::ECameraType::Main;
    go->AddComponent(std::move(unit));
}

void LuaUtil::SetDepthRendererEnable(GameObject* camera, bool enable) {
    if (!camera) return;
    if (auto* depth = camera->GetComponent<render::DepthRenderer>()) depth->set_enabled(enable);
}

// ---- Post-processing ----------------------------------------------------------------------

void LuaUtil::SetDUDCameraPostProcessLayerEnable(bool bEnable) {
    Camera* main = Camera::main();
    if (!main) return;
    auto* layer = main->GetComponent<engine::PostProcessLayer>();
    if (!layer) return;
    layer->set_enabled(bEnable);
    // Only an active volume is found: once switched off it stays off.
    if (GameObject* volume = GameObject::Find(kVolumeName)) volume->SetActive(bEnable);
}

void LuaUtil::GetDUDPostProcessVolumeObj(bool bEnable) {
    if (GameObject* go = GameObject::Find(kVolumeName)) {
        if (auto* volume = go->GetComponent<engine::PostProcessVolume>()) {
            const engine::PostProcessProfile* profile = volume->sharedProfile.get();
            dudPostVignette = profile ? profile->ShareSetting<engine::Vignette>() : nullptr;
            dudPostChromaticAberration = profile ? profile->ShareSetting<engine::ChromaticAberration>() : nullptr;
            dudColorGrading = profile ? profile->ShareSetting<engine::ColorGrading>() : nullptr;
        }
    }
    if (dudPostVignette) dudPostVignette->active = bEnable;
    if (dudPostChromaticAberration) dudPostChromaticAberration->active = bEnable;
    if (dudColorGrading) dudColorGrading->active = bEnable;
}

void LuaUtil::SetDUDPostProcessingParam(float param1, float param2) {
    if (dudPostChromaticAberration) dudPostChromaticAberration->intensity = param1;
    if (dudPostVignette) dudPostVignette->intensity = param2;
}

void LuaUtil::SetDUDPostProcessingParam(float param1, float param2, float param3) {
    SetDUDPostProcessingParam(param1, param2);
    if (dudColorGrading) dudColorGrading->saturation = param3;
}

}  // namespace vaskor::root

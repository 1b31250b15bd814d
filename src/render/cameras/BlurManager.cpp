/*
 * Produces a blurred copy of a camera's image by preparing a texture and material, recording a
 * command buffer and leaving it with the camera's CameraUnit. Blur returns the texture at once,
 * but its content arrives only when the camera renders. The screenshot handle, the material and
 * the pending callback are shared between these steps. The material is reused from one blur to the
 * next, while the texture is replaced each time.
 */
#include "render/cameras/BlurManager.h"

#include <algorithm>

#include "content/ShaderHelper.h"
#include "core/Logman.h"
#include "render/cameras/CameraManager.h"
#include "render/cameras/CameraUnit.h"
#include "engine/GameObject.h"
#include "engine/render/ShaderGlobals.h"

namespace vaskor::render {

using engine::CameraEvent;
using engine::CommandBuffer;
using engine::RenderTexture;
using engine::RenderTextureFormat;
using engine::RenderTextureReadWrite;

int BlurManager::BlurTempTexId() {
    static const int id = engine::ShaderGlobals::PropertyToID(kBlurTempTexName);
    return id;
}

RenderTexture* BlurManager::Blur(int downSample, int applyCount, bool includeUI, std::function<void()> callback) {
    CameraManager& cameras = CameraManager::Instance();
    engine::Camera* camera = includeUI ? cameras.UI() : cameras.Main();
    if (!camera) {
        core::Logman::LogError(std::string("Blur: no ") + (includeUI ? "UI" : "Main") + " camera");
        return nullptr;
    }
    CameraUnit* unit = camera->gameObject()->GetComponent<CameraUnit>();
    if (!unit) {
        core::Logman::LogError("Blur: camera " + camera->gameObject()->name() + " has no CameraUnit");
        return nullptr;
    }
    // Has to succeed before the buffer is recorded, because getCommandBuffer uses the texture and
    // material without checking them. The camera and CameraUnit checks come earlier, so when they
    // fail the previous copy is still held.
    if (!init(*camera, downSample)) return nullptr;
    auto buffer = getCommandBuffer(applyCount);
    // The callback holds a handle instead of a bare pointer, so it does nothing if this manager is
    // gone by the time the camera unit calls it.
    engine::Ref<BlurManager> self(this);
    unit->AddCommandBuffer(CameraEvent::AfterForwardAlpha, std::move(buffer), 0, [self] {
        if (BlurManager* b = self.get()) b->onFinish();
    });
    mCallback = std::move(callback);
    return mScreenShot.get();
}

bool BlurManager::init(engine::Camera& camera, int downSample) {
    // The old copy goes back first, so a failure further down leaves no screenshot at all. Texture
    // pointers returned by an earlier Blur must not be used after this.
    Release();
    // Keeps the shift within 0 to 31, since shifting a 32-bit value by more, or by a negative
    // amount, is undefined. A downSample of 33 therefore acts as 1.
    const int shift = downSample & 31;
    // A small camera (or a large shift) would give a zero-sized copy, and a
    // texel size of 1/0: the copy is at least one pixel each way.
    const int width = std::max(1, camera.pixelWidth() >> shift);
    const int height = std::max(1, camera.pixelHeight() >> shift);

    // The material is built again only when there is none or the engine has destroyed it.
    if (!mMaterial || mMaterial->IsDestroyed()) {
        mMaterial.reset();
        engine::Shader* shader = content::ShaderHelper::Find(mShaderName);  // logs when missing
        if (!shader) return false;
        auto material = std::make_shared<engine::Material>(shader->name());
        material->set_name(shader->name());
        engine::KeepAsset(material);
        mMaterial = std::move(material);
    }

    RenderTexture* rt = RenderTexture::GetTemporary(width, height, 16, RenderTextureFormat::ARGB32,
                                                    RenderTextureReadWrite::Default, 1);
    if (!rt) return false;  // logged by the pool
    rt->set_name("Blur RT " + std::to_string(rt->GetInstanceID()));
    mScreenShot = engine::Ref<RenderTexture>(rt);
    // Set on each blur because the reused material may still carry the last size. A 1920 x 1080
    // camera with downSample 2 gives a 480 x 270 copy and a texel of (1/480, 1/270).
    mMaterial->SetVector("_MainTex_TexelSize", {1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height), 0, 0});
    return true;
}

std::shared_ptr<CommandBuffer> BlurManager::getCommandBuffer(int applyCount) {
    auto cb = std::make_shared<CommandBuffer>("Blur");
    RenderTexture* copy = mScreenShot.get();
    const int temp = BlurTempTexId();
    cb->GetTemporaryRT(temp, copy->width(), copy->height(), 0, engine::FilterMode::Bilinear, RenderTextureFormat::ARGB32,
                       RenderTextureReadWrite::Default, 1);
    cb->Blit(engine::BuiltinRenderTextureType::CurrentActive, copy, mMaterial.get(), static_cast<int>(PassSettings::Copy));
    // Each round goes to the temporary texture and back, so the result always ends in the texture
    // that Blur returned. An applyCount of 3 records six blur blits; 0 or less leaves the plain
    // down-sampled copy.
    for (int i = 0; i < applyCount; ++i) {
        cb->Blit(copy, temp, mMaterial.get(), static_cast<int>(PassSettings::Blur));
        cb->Blit(temp, copy, mMaterial.get(), static_cast<int>(PassSettings::Blur));
    }
    cb->ReleaseTemporaryRT(temp);
    return cb;
}

void BlurManager::onFinish() {
    // The member is emptied before the call, so a callback that starts another Blur can store a
    // new callback without it being cleared afterwards.
    auto callback = std::move(mCallback);
    mCallback = nullptr;
    if (callback) callback();
}

void BlurManager::Release() {
    if (RenderTexture* rt = mScreenShot.get()) RenderTexture::ReleaseTemporary(rt);
    // Dropping the handle makes a second Release do nothing, so the texture is not given back to
    // the pool twice. The material stays for the next blur.
    mScreenShot.reset();
}

}  // namespace vaskor::render

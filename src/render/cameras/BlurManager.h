#pragma once
// A blurred, down-sampled copy of the main or UI camera's image, rendered
// once (the background behind script dialogs).
//
// Blur takes a temporary render texture of the camera's pixel size shifted
// right by downSample (at least 1 x 1), and adds a command buffer "Blur" to
// the camera's CameraUnit after the forward transparent objects, for one
// render: it copies the camera's current target into the texture with the
// shader pass Copy, then blits texture -> temporary -> texture with the pass
// Blur applyCount times. At the end of that frame the buffer is removed and
// the callback runs once. One copy exists at a time; each Blur gives the
// previous one back.

#include <functional>
#include <memory>
#include <string_view>

#include "core/Singleton.h"
#include "engine/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

namespace vaskor::render {

class CameraUnit;

class BlurManager : public core::GameObjectSingleton<BlurManager> {
    ENGINE_CLASS("Vaskor.Core.Runtime.BlurManager")
public:
    // The passes of the blur shader.
    enum class PassSettings { Copy = 0, Blur = 1 };
    static constexpr std::string_view mShaderName = "Hidden/vaskor/ImageEffect/Blur";
    static constexpr std::string_view kBlurTempTexName = "_BlurTempTex";
    // The shader property id of "_BlurTempTex", the blur's temporary texture.
    static int BlurTempTexId();

    // The texture that will hold the blurred copy once the camera has
    // rendered this frame; none (logged) when the role has no camera, the
    // camera has no CameraUnit, or the blur shader is not loaded.
    engine::RenderTexture* Blur(int downSample, int applyCount, bool includeUI, std::function<void()> callback);
    // Gives the copy back to the engine's temporary pool.
    void Release();

    engine::RenderTexture* screenShot() const { return mScreenShot.get(); }
    engine::Material* material() const { return mMaterial.get(); }

protected:
    void onDestroy() override { Release(); }

private:
    bool init(engine::Camera& camera, int downSample);
    std::shared_ptr<engine::CommandBuffer> getCommandBuffer(int applyCount);
    void onFinish();

    engine::Ref<engine::RenderTexture> mScreenShot;
    std::shared_ptr<engine::Material> mMaterial;
    std::function<void()> mCallback;
};

}  // namespace vaskor::render

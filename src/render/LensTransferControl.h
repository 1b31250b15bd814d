#pragma once
// A camera transition. The main camera is swapped for two trimmed copies of
// itself ("_cam1" over layers 16 and 19, "_cam2" over layers 16 and 22),
// children of the transition's animation object, each rendering into a
// temporary texture: the first is shown on a UI raw image whose material
// blends in the second as "_RT2". The animation object moves the copies;
// scripts fade the image and switch scene materials between fog passes
// while the transition runs.
//
// A copy keeps only its transform, camera, camera-registry unit and
// post-processing layer. The kept unit registers each new copy under the
// main camera's role as it wakes (the later copy replacing the earlier), so
// stopping gives the role back to the main camera. The copies are made once
// and reused by later runs.
//
// Shader values: "_RT2" on the image's material; "_FogPass" (1 for Pass_A
// and Pass_B, 0 for System) and "_FogColor_Custom" on the materials of a
// configured object that have "_FogPass". Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Graphic.h"

namespace vaskor::render {

enum class FogPass : int32_t { System = 0, Pass_A = 1, Pass_B = 2 };

// A scene object and its fog setting, kept for scripts.
struct FogData {
    engine::Ref<engine::GameObject> _obj;
    FogPass fogpass = FogPass::System;
    engine::Color fogColor = engine::Color::white();
};

class LensTransferControl : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.LensTransferControl")
public:
    static constexpr int kCam1Layers = (1 << 16) | (1 << 19);
    static constexpr int kCam2Layers = (1 << 16) | (1 << 22);
    static constexpr float kStartAlpha = 0.0039f;

    engine::Ref<engine::Camera> _main;
    engine::Ref<engine::Transform> _animTranfer;
    engine::Ref<engine::ui::RawImage> _image;
    std::vector<std::shared_ptr<FogData>> _assetList;

    // Starts the transition; nothing unless the main camera, the animation
    // object and the image are all set.
    void init();
    void PlayAnim() { init(); }
    // Ends it: the main camera back (active, and registered again when a
    // copy held its role), the copies without targets, the textures
    // released. A second call releases nothing new.
    void StopAnim();
    // A temporary of the main camera's pixel size divided by `downSample`;
    // none without a main camera or for a divisor below 1 (logged).
    engine::RenderTexture* CreatRT(int downSample);
    void SetRawImageColor_A(float a);
    void SetMaterialFogPass(engine::GameObject* obj, FogPass fogPass);
    void UpdateMaterialFogColor(engine::Color fogColor);

    bool running() const { return _excute; }
    engine::Camera* copy1() const;
    engine::Camera* copy2() const;
    engine::RenderTexture* target1() const { return _rt1.get(); }
    engine::RenderTexture* target2() const { return _rt2.get(); }
    const std::vector<engine::Ref<engine::Material>>& fogMaterials() const { return _matList; }
    // Authored fields: the members above by their names.
    void ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) override;

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // The copy under `slot`, made when missing; none when the main camera's
    // object cannot be copied (logged).
    engine::Camera* CameraCopy(engine::Ref<engine::Transform>& slot, const char* name, int cullingMask);
    void ReleaseTargets();
    void GiveMainRoleBack(engine::Camera* main);

    engine::Ref<engine::Transform> _cam1, _cam2;
    engine::Ref<engine::RenderTexture> _rt1, _rt2;
    engine::Ref<engine::Transform> _firstScene;
    bool _excute = false;
    std::vector<engine::Ref<engine::Material>> _matList;
};

}  // namespace vaskor::render

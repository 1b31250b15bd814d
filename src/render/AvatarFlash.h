#pragma once
// A flash that sweeps over an avatar's skinned meshes. A virtual camera
// ("FlashCamera", a child of this object: orthographic, depth-only, drawing
// no layer) frames the tallest mesh; each frame its projection x
// world-to-camera matrix goes to the meshes' shared materials with the flash
// progress, which is animated from outside.
//
// Shader values: "_FlashOnoff" (1 while the camera exists, 0 after),
// "_FlashCamMat", "_FlashDisplayValue". The materials are shared: every
// object drawn with them flashes too. Main thread only.

#include <vector>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace vaskor::render {

// The tallest mesh's height and the centre of its bounds.
struct BoundsInfo {
    float _height = 0;
    engine::Vector3 _center;
};

class AvatarFlash : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.AvatarFlash")
public:
    static constexpr float kDefaultRate = 1.92f;

    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> _avatars;
    bool AutoSearchRender = true;  // Init adds the children's skinned meshes
    bool InitOnEnable = false;
    float _flashDisplayProccess = 0;

    // Avatar height / rate is the camera's orthographic size; a rate of 0 or
    // less is refused (logged), the old one stays.
    float rate() const { return _rate; }
    bool set_rate(float rate);

    // Rebuilds the virtual camera over the listed (and, with AutoSearchRender,
    // the children's) skinned meshes; nothing more without any.
    void Init();
    void AddRenderObject(engine::GameObject* go);
    void ClearRenderList() { _avatars.clear(); }

    engine::Camera* flashCamera() const { return _cam.get(); }
    const std::vector<engine::Ref<engine::Material>>& materials() const { return _mats; }
    const engine::Matrix4x4& flashMatrix() const { return _flashMat; }
    // Authored fields: the members above by their names.
    void ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) override;

protected:
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void RemoveCamera();
    void Step();

    float _rate = kDefaultRate;
    engine::Ref<engine::Camera> _cam;
    engine::Ref<engine::GameObject> _go;
    std::vector<engine::Ref<engine::Material>> _mats;
    engine::Matrix4x4 _flashMat;
};

}  // namespace vaskor::render

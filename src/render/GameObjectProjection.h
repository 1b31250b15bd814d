#pragma once
// A camera that renders the "Projection" layer into a screen-size texture
// and publishes it for decal projection: the global texture "_DecalTex",
// the camera's view-projection matrix as "_WorldViewProjection" (every
// frame) and "_EnableProjection" (2 while enabled, -1 while disabled and
// after destruction). Main thread only.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

namespace vaskor::render {

class GameObjectProjection : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.Tools.Projection.GameObjectProjection")
public:
    static constexpr float kEnabled = 2;
    static constexpr float kDisabled = -1;

    engine::RenderTexture* target() const { return _rt.get(); }
    float state() const { return _state; }
    const engine::Matrix4x4& worldProjectionMatrix() const { return _worldProjectionMatrix; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Publish(float state);

    engine::Ref<engine::Camera> _cam;
    engine::Ref<engine::RenderTexture> _rt;
    engine::Matrix4x4 _worldProjectionMatrix;
    float _state = kDisabled;
};

}  // namespace vaskor::render

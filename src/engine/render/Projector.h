#pragma once
// Projector shell: the frame and material that project a texture onto the
// scene (shadow blobs, decals), as data; its frustum follows the object's
// transform like a camera's, with its own lens values.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Projector : public Behaviour {
    ENGINE_CLASS("Engine.Projector")
public:
    float nearClipPlane = 0.1f;
    float farClipPlane = 100;
    float fieldOfView = 60;   // vertical, degrees
    float aspectRatio = 1;
    bool orthographic = false;
    float orthographicSize = 10;
    int ignoreLayers = 0;     // layers it does not project onto

    Object* material() const { return material_.get(); }
    void set_material(Object* m) { material_ = Ref<Object>(m); }

    // Projection (clip space -w..w) times the inverse of the object's rigid
    // frame with z flipped, as for a camera.
    Matrix4x4 worldToProjectionMatrix() const;

private:
    Ref<Object> material_;
};

}  // namespace engine

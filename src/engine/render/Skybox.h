#pragma once
// Per-camera sky and lens-flare switches. A camera that clears to its skybox
// draws the material of an enabled Skybox on its object in place of the
// scene's sky; a FlareLayer on a camera's object lets the camera draw lens
// flares. Both are data here.

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {

class Skybox : public Behaviour {
    ENGINE_CLASS("Engine.Skybox")
public:
    Object* material() const { return material_.get(); }
    void set_material(Object* m) { material_ = Ref<Object>(m); }

private:
    Ref<Object> material_;
};

class FlareLayer : public Behaviour {
    ENGINE_CLASS("Engine.FlareLayer")
};

}  // namespace engine

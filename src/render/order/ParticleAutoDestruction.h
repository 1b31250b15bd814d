#pragma once
// Tells a script when every particle system of an effect has stopped.
// Before its first frame it remembers the active particle systems on its
// object and below it; in the first frame in which none of them is still
// going (all stopped, destroyed, or none was found) it calls the script
// function once, without arguments, releases it and destroys itself (only
// itself: the function disposes of the effect). Destroyed any other way, it
// releases the function without calling it.
//
// Scripts: effect:SetDestroyFunction(fn). A second function while one is
// held logs the error "add ParticleAutoDestruction error callback != null"
// and the first one stays.

#include <vector>

#include "engine/Component.h"
#include "engine/lua/LuaRef.h"
#include "engine/render/ParticleSystem.h"

namespace vaskor::render {

class ParticleAutoDestruction : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.ParticleAutoDestruction")
public:
    void SetDestroyFunction(engine::lua::LuaFunction function);
    bool HasCallback() const { return callback.IsAlive(); }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
    engine::lua::LuaFunction callback;
    bool fired_ = false;
};

}  // namespace vaskor::render

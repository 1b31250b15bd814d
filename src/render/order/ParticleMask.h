#pragma once
// Clips the particles of an effect inside a scroll view to the view's area
// by the stencil. When it wakes it finds the nearest scroll view on its
// object or above it; without one it does nothing. Otherwise:
//   - the scroll view's object gets a fully transparent image (one is added
//     when it has none) drawn with a new material of the shader
//     "vaskor/UI/UIMask", which writes the stencil value 1 over the view;
//   - every active particle system on the object and below it whose
//     renderer's shared material has both "_Stencil" and "_StencilComp"
//     gets "_Stencil" 1 and "_StencilComp" 3 (equal) on that shared
//     material, so its particles draw only where the stencil holds 1.
//     Other materials are left alone.
// It acts only on what is present when it wakes: SetParticleMask replaces
// the component to take particles added since. Each mask owns the material
// it made and destroys it with itself; the stencil values written into the
// shared particle materials stay. Without the shader (the registry does not
// know it) the image step is skipped with a warning and the particles are
// still set.

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace vaskor::render {

class ParticleMask : public engine::MonoBehaviour {
    ENGINE_CLASS("ParticleMask")
public:
    static constexpr const char* kShaderName = "vaskor/UI/UIMask";

    // The material this mask made (none before it woke under a scroll view,
    // or without the shader).
    engine::Material* material() const { return mMat.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Material> mMat;
};

// Nothing for none; otherwise removes the object's mask at once, when it has
// one, and adds a fresh one, which sets the mask up for the object's current
// parents and particles.
void SetParticleMask(engine::GameObject* go);

}  // namespace vaskor::render

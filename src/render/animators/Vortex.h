#pragma once
// Swirls the particles of its object's particle system round an axis
// through the system's origin, each frame after all updates, while the
// system plays.
//
// For a particle at p from the origin (r = |p|, A = direction normalised)
// the velocity becomes A x dot(A, v) + strength x r x
// normalise(cross(p / r, A)), the last term multiplied by
// vortexOverLifetime(age / lifetime) with useCurve: the velocity along the
// axis stays, the rest is replaced by a swirl that grows with the distance.
// A particle at the origin or on the axis gets no swirl. With the system's
// custom-data module enabled, each particle's strength is its first custom
// stream's x (drawn between 0 and 5 at emission); the authored strength
// comes back when the module is disabled again.
//
// Particles are read into a buffer that grows to the largest count seen,
// so a steady effect allocates nothing.
//
// Template data: {"direction": [x, y, z], "strength": s, "useCurve": b,
//                 "vortexOverLifetime": curve}.

#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/ParticleSystem.h"

namespace vaskor::render {

class Vortex : public engine::MonoBehaviour {
    ENGINE_CLASS("Vortex")
public:
    engine::Vector3 direction{0, 0, 1};
    float strength = 1;
    bool useCurve = false;
    engine::AnimationCurve vortexOverLifetime;

    void ApplyTemplateData(const nlohmann::json& fields) override;

    // The new velocity of a particle at `p` from the axis origin.
    static engine::Vector3 Swirl(engine::Vector3 p, engine::Vector3 velocity, engine::Vector3 axis, float strength);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::ParticleSystem> m_ParticleSystem;
    std::vector<engine::Particle> m_Particles;
    std::vector<engine::Vector4> _customDatas;
    float _strength = 1;
    bool first = true;  // the custom-data module has not been seen enabled since it last was off
};

}  // namespace vaskor::render

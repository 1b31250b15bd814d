/*
 * Rewrites particle velocities after the regular updates: LateUpdate copies the particles out,
 * passes each one through Swirl and hands the same number back. The strength field doubles as a
 * working value, since per-particle custom data overwrites it in the loop. The pair _strength and
 * first keeps the authored value across that time and restores it when custom data is switched
 * off.
 */
#include "render/animators/Vortex.h"

#include <span>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "render/EffectFields.h"

namespace vaskor::render {

using engine::Vector3;

namespace {
constexpr float kCustomMin = 0;
constexpr float kCustomMax = 5;
// Below this the particle is taken to lie on the axis (no swirl direction).
constexpr float kOnAxis = 1e-6f;
}  // namespace

// Expects a unit-length axis, otherwise the kept part of the velocity is scaled too. With p = (2,
// 0, 0), axis (0, 0, 1), velocity (1, 0, 3) and strength 1.5, along is (0, 0, 3), r is 2 and the
// cross product is (0, -1, 0), so the result is (0, -3, 3).
Vector3 Vortex::Swirl(Vector3 p, Vector3 velocity, Vector3 axis, float strength) {
    const Vector3 along = axis * Vector3::Dot(axis, velocity);
    const float r = p.Magnitude();
    // Avoids dividing by zero and leaves the velocity whole, unlike the on-axis case below, which
    // drops the sideways part.
    if (r == 0) return velocity;
    const Vector3 cross = Vector3::Cross(p / r, axis);
    const float m = cross.Magnitude();
    if (m < kOnAxis) return along;
    return along + cross / m * (strength * r);
}

void Vortex::Start() { m_ParticleSystem = engine::Ref<engine::ParticleSystem>(GetComponent<engine::ParticleSystem>()); }

void Vortex::LateUpdate() {
    engine::ParticleSystem* ps = m_ParticleSystem.get();
    if (!ps || !ps->isPlaying()) return;
    const int count = ps->particleCount();
    // The buffer never shrinks, so entries past the count GetParticles returns can be left over
    // from earlier frames. The custom-data range is set only when the buffer grows.
    if (m_Particles.size() < static_cast<size_t>(count)) {
        m_Particles.resize(static_cast<size_t>(count));
        ps->customData.SetRandomBetween(0, 0, kCustomMin, kCustomMax);
        _customDatas.clear();
    }
    const bool custom = ps->customData.enabled;
    if (custom) {
        ps->GetCustomParticleData(_customDatas, 0);
        // The authored strength has to be saved before the loop below overwrites it, and only on
        // the first frame with custom data, or a particle's value would be saved instead.
        if (first) {
            _strength = strength;
            first = false;
        }
    } else if (!first) {
        strength = _strength;
        first = true;
    }
    const int n = ps->GetParticles(m_Particles);
    const Vector3 axis = direction.Normalized();
    const Vector3 origin = ps->transform()->position();
    for (int i = 0; i < n; ++i) {
        engine::Particle& particle = m_Particles[static_cast<size_t>(i)];
        const Vector3 p = particle.position - origin;
        if (p == Vector3::zero()) continue;
        if (custom && static_cast<size_t>(i) < _customDatas.size()) strength = _customDatas[static_cast<size_t>(i)].x;
        // The curve scales a local copy, so its factor does not build up in strength from particle
        // to particle.
        float s = strength;
        if (useCurve) {
            // Age runs from 0 at birth to 1 at death: a start lifetime of 4 with 1 remaining gives
            // 0.75. A lifetime of 0 counts as fully aged.
            const float age = particle.startLifetime > 0 ? 1 - particle.remainingLifetime / particle.startLifetime : 1;
            s *= vortexOverLifetime.Evaluate(age);
        }
        particle.velocity = Swirl(p, particle.velocity, axis, s);
    }
    ps->SetParticles(std::span<const engine::Particle>(m_Particles.data(), static_cast<size_t>(n)));
}

void Vortex::ApplyTemplateData(const nlohmann::json& j) {
    fields::Read(j, "direction", direction);
    fields::Read(j, "strength", strength);
    fields::Read(j, "useCurve", useCurve);
    fields::Read(j, "vortexOverLifetime", vortexOverLifetime);
}

}  // namespace vaskor::render

#pragma once
// Draws many small identical objects as the particles of one particle
// system per kind, so each kind costs one draw. Scripts register a template
// under a system id; its clone is frozen (no looping, no movement,
// particles that never die) and gets one particle per object id. Each frame
// the objects' positions, rotations, sizes and colours are written into the
// particles, object k of a system into particle k (objects in the order
// they were added; removing one shifts the later ones down).
//
//   local batch = Vaskor.DynamicBatch.Instance
//   batch:InitParticleSystem(template, 7)
//   batch:AddParticleObj(7, 1001)               -- size 0, white until set
//   batch:SetPositionRotationScale(7, 1001, pos, euler, 1.5)
//   batch:SetColor(7, 1001, Color(1, 0, 0, 1))
//   batch:RemoveParticleObj(7, 1001); batch:RemoveParticle(7)

#include <memory>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/ParticleSystem.h"

namespace vaskor::animation {

struct ParticleObj {
    int id = 0;
    engine::Vector3 pos;
    engine::Vector3 rotation;  // degrees
    float size = 0;
    engine::Color color = engine::Color::white();
};

struct ParticleSystemObj {
    int id = 0;
    engine::Ref<engine::ParticleSystem> m_ps;
    // The objects in insertion order, and where each id sits.
    std::vector<ParticleObj> m_allObj;
    std::unordered_map<int, size_t> index;

    ParticleObj* Find(int objectId);
    bool Add(int objectId, engine::Color color);
    bool Remove(int objectId);
};

class DynamicBatch : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.DynamicBatch")
public:
    // Creates the object "DynamicBatch" (kept across scene loads) on first use.
    static DynamicBatch* Instance();
    static bool b_init() { return static_cast<bool>(Instance_()); }

    void InitParticleSystem(engine::Object* templateObject, int id);
    void AddParticleObj(int systemId, int objectId);
    void AddParticleObj(int systemId, int objectId, const engine::ParticleSystem::EmitParams& params);
    void AddParticleObj_TextureAnimation(int systemId, int objectId);
    void AddParticleObjs(int systemId, const std::vector<int>& objectIds);
    void RemoveParticleObj(int systemId, int objectId);
    void RemoveParticle(int systemId);
    void SetPositionRotationScale(int systemId, int objectId, engine::Vector3 position, engine::Vector3 rotation,
                                  float size);
    void SetPosition(int systemId, int objectId, engine::Vector3 position);
    void SetColor(int systemId, int objectId, engine::Color color);

    // The colour that carries an emission time `t` (seconds since start-up).
    static engine::Color TimeColor(double t);

    // Registered systems in registration order.
    const std::vector<ParticleSystemObj>& systems() const { return m_AllParticleSystem; }
    const ParticleSystemObj* System(int systemId) const;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    static engine::Ref<DynamicBatch>& Instance_();
    ParticleSystemObj* FindSystem(int systemId);
    ParticleObj* Lookup(int systemId, int objectId);
    void Unregister(int systemId, bool destroy);
    void GrowBuffer(int count);

    std::vector<ParticleSystemObj> m_AllParticleSystem;
    std::vector<engine::Particle> m_Particles;
};

}  // namespace vaskor::animation

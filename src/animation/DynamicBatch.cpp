/*
 * Keeps a list of object records beside each particle system and pairs the two by position. Adding
 * an object emits a particle and removing one writes back a shorter particle list, so that the two
 * lengths stay in step. The setters change records only, and Update copies the records into the
 * particles. One particle buffer serves all systems in turn, so its contents belong to whichever
 * system was read last.
 */
#include "animation/DynamicBatch.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Log.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace vaskor::animation {

using core::Log;

namespace {
void LogDuplicate(int systemId, int objectId) {
    Log::e("fatal error !! AddParticleObj---idParticleSystem=" + std::to_string(systemId) +
           "--idParticleObj already exist=" + std::to_string(objectId));
}
void LogUnknownSystem(int systemId) { Log::e(std::to_string(systemId) + "----- not find  !!!"); }
}  // namespace

// The pointer refers into the vector, so it must not be kept across an Add or Remove.
ParticleObj* ParticleSystemObj::Find(int objectId) {
    auto it = index.find(objectId);
    return it == index.end() ? nullptr : &m_allObj[it->second];
}

bool ParticleSystemObj::Add(int objectId, engine::Color color) {
    if (index.count(objectId)) return false;
    // The size before the push is the slot the new record gets: the third object is indexed at 2.
    index.emplace(objectId, m_allObj.size());
    ParticleObj o;
    o.id = objectId;
    o.color = color;
    m_allObj.push_back(o);
    return true;
}

bool ParticleSystemObj::Remove(int objectId) {
    auto it = index.find(objectId);
    if (it == index.end()) return false;
    const size_t at = it->second;
    m_allObj.erase(m_allObj.begin() + static_cast<std::ptrdiff_t>(at));
    index.erase(it);
    // Records behind the gap moved down by one, so their index entries are rewritten. With ids 10,
    // 11 and 12, removing 11 moves 12 from slot 2 to slot 1; without this, Find would return the
    // wrong record or read past the end.
    for (size_t i = at; i < m_allObj.size(); ++i) index[m_allObj[i].id] = i;
    return true;
}

// Holding the reference in a function of its own lets b_init test for an instance without creating
// one.
engine::Ref<DynamicBatch>& DynamicBatch::Instance_() {
    static engine::Ref<DynamicBatch> inst;
    return inst;
}

DynamicBatch* DynamicBatch::Instance() {
    auto& inst = Instance_();
    if (inst) return inst.get();
    auto* go = engine::GameObject::Create("DynamicBatch");
    engine::DontDestroyOnLoad(go);
    auto* batch = go->GetComponent<DynamicBatch>();
    inst = batch ? batch : go->AddComponent<DynamicBatch>();
    return inst.get();
}

void DynamicBatch::OnDestroy() {
    // The clones are not made children of this object, so they are destroyed explicitly here.
    for (auto& s : m_AllParticleSystem)
        if (auto* ps = s.m_ps.get()) engine::Object::DestroyImmediate(ps->gameObject());
    m_AllParticleSystem.clear();
    // Only the registered instance clears the reference, so destroying another one leaves it in
    // place.
    if (Instance_().get() == this) Instance_().reset();
}

ParticleSystemObj* DynamicBatch::FindSystem(int systemId) {
    for (auto& s : m_AllParticleSystem)
        if (s.id == systemId) return &s;
    return nullptr;
}

const ParticleSystemObj* DynamicBatch::System(int systemId) const {
    return const_cast<DynamicBatch*>(this)->FindSystem(systemId);
}

// Gives null for an unknown system as well as an unknown object, which is why the setters ignore
// both without logging.
ParticleObj* DynamicBatch::Lookup(int systemId, int objectId) {
    ParticleSystemObj* s = FindSystem(systemId);
    return s ? s->Find(objectId) : nullptr;
}

void DynamicBatch::InitParticleSystem(engine::Object* templateObject, int id) {
    // A second registration under the same id is refused before anything is cloned, and the
    // existing system stays as it is.
    if (FindSystem(id)) {
        Log::e("fatal error !!! InitParticleSystem id " + std::to_string(id) + " already exist ");
        return;
    }
    auto* clone = dynamic_cast<engine::GameObject*>(engine::IsAlive(templateObject) ? engine::Instantiate(templateObject)
                                                                                    : nullptr);
    auto* ps = clone ? clone->GetComponent<engine::ParticleSystem>() : nullptr;
    if (!ps) {
        // A clone without a particle system is of no use and would otherwise stay in the scene.
        if (clone) engine::Object::DestroyImmediate(clone);
        Log::e("AddParticleSystem fatal error !!   can't find particle system");
        return;
    }
    clone->transform()->SetPosition({0, 0, 0});
    clone->transform()->SetRotation(engine::Quaternion::identity());
    clone->transform()->SetLocalScale({1, 1, 1});
    ps->main.loop = false;
    ps->main.startLifetime = engine::ParticleSystem::kInfiniteLifetime;
    ps->main.startSpeed = 0;
    ps->main.playOnAwake = false;
    // Particles the clone may already hold are dropped, so that the first one emitted later
    // belongs to the first object.
    ps->Clear();
    ParticleSystemObj s;
    s.id = id;
    s.m_ps = ps;
    m_AllParticleSystem.push_back(std::move(s));
}

void DynamicBatch::AddParticleObj(int systemId, int objectId) {
    ParticleSystemObj* s = FindSystem(systemId);
    if (!s) return LogUnknownSystem(systemId);
    // A duplicate is refused before emitting: no particle without an object.
    if (s->Find(objectId)) return LogDuplicate(systemId, objectId);
    // If the particle system has been destroyed, the object is still recorded, just without a
    // particle.
    if (auto* ps = s->m_ps.get()) ps->Emit(1);
    s->Add(objectId, engine::Color::white());
}

void DynamicBatch::AddParticleObj(int systemId, int objectId, const engine::ParticleSystem::EmitParams& params) {
    ParticleSystemObj* s = FindSystem(systemId);
    if (!s) return LogUnknownSystem(systemId);
    if (s->Find(objectId)) return LogDuplicate(systemId, objectId);
    if (auto* ps = s->m_ps.get()) ps->Emit(params, 1);
    // The start colour is kept in the record because Update writes the record's colour over the
    // particle's; without this the particle would turn white. Bytes become fractions, so 255 gives
    // 1 and 51 gives 0.2.
    engine::Color c = engine::Color::white();
    if (params.startColor)
        c = {params.startColor->r / 255.0f, params.startColor->g / 255.0f, params.startColor->b / 255.0f,
             params.startColor->a / 255.0f};
    s->Add(objectId, c);
}

// Splits the time into thousands of seconds, remaining whole seconds and the fraction. For
// 12345.25 the parts are 12, 345 and 0.25, giving red 0.012, green 0.345 and blue 0.25. Red stays
// below 1 up to a million seconds.
engine::Color DynamicBatch::TimeColor(double t) {
    const double s = std::floor(t);
    const long long whole = static_cast<long long>(s);
    return {static_cast<float>((whole / 1000) / 1000.0), static_cast<float>((whole % 1000) / 1000.0),
            static_cast<float>(t - s), 1.0f};
}

void DynamicBatch::AddParticleObj_TextureAnimation(int systemId, int objectId) {
    engine::ParticleSystem::EmitParams p;
    p.startLifetime = engine::ParticleSystem::kInfiniteLifetime;
    p.position = engine::Random::insideUnitSphere();
    p.velocity = engine::Vector3{0, 0, 0};
    // The emission time travels in the colour, and the overload called below stores that colour in
    // the record, so Update keeps writing it.
    p.startColor = engine::ParticleSystem::ToColor32(TimeColor(engine::Time::realtimeSinceStartup()));
    AddParticleObj(systemId, objectId, p);
}

void DynamicBatch::AddParticleObjs(int systemId, const std::vector<int>& objectIds) {
    if (objectIds.empty()) return;
    ParticleSystemObj* s = FindSystem(systemId);
    if (!s) return LogUnknownSystem(systemId);
    // Only accepted ids are counted, so the single Emit matches the records added: for 5, 5, 6 the
    // second 5 is logged and two particles are emitted.
    int added = 0;
    for (int id : objectIds) {
        if (s->Add(id, engine::Color::white()))
            ++added;
        else
            LogDuplicate(systemId, id);
    }
    if (auto* ps = s->m_ps.get()) ps->Emit(added);
}

void DynamicBatch::Unregister(int systemId, bool destroy) {
    auto it = std::find_if(m_AllParticleSystem.begin(), m_AllParticleSystem.end(),
                           [&](const ParticleSystemObj& s) { return s.id == systemId; });
    if (it == m_AllParticleSystem.end()) return;
    it->m_allObj.clear();
    it->index.clear();
    // The clone has to be destroyed while the iterator is still valid, before the erase below.
    if (destroy)
        if (auto* ps = it->m_ps.get()) engine::Object::DestroyImmediate(ps->gameObject());
    m_AllParticleSystem.erase(it);
}

// The buffer never shrinks, so entries beyond the current system's count may be left over from
// another system. Callers must limit what they write back to the count they read.
void DynamicBatch::GrowBuffer(int count) {
    if (static_cast<int>(m_Particles.size()) < count) m_Particles.resize(static_cast<size_t>(count));
}

void DynamicBatch::RemoveParticleObj(int systemId, int objectId) {
    ParticleSystemObj* s = FindSystem(systemId);
    if (!s) return;
    // The test comes before the removal: taking out the last object leaves an empty system
    // registered, and the next call for that system drops it, whatever object id it names.
    if (s->m_allObj.empty()) {
        // Ran empty: gone like RemoveParticle, its clone with it.
        Unregister(systemId, true);
        return;
    }
    if (!s->Remove(objectId)) return;
    engine::ParticleSystem* ps = s->m_ps.get();
    if (!ps) return;
    // The buffer is read from this system first: records never read (the
    // buffer grew here) would hand back particles without a lifetime.
    GrowBuffer(ps->particleCount());
    const int read = ps->GetParticles(m_Particles);
    // With three records left and four particles read, three are written back and the last
    // particle goes. Which one is cut does not matter, as Update refills them from the records.
    const size_t n = std::min(s->m_allObj.size(), static_cast<size_t>(read));
    ps->SetParticles(std::span<const engine::Particle>(m_Particles.data(), n));
}

void DynamicBatch::RemoveParticle(int systemId) { Unregister(systemId, true); }

void DynamicBatch::SetPositionRotationScale(int systemId, int objectId, engine::Vector3 position,
                                            engine::Vector3 rotation, float size) {
    // The change becomes visible with the next Update, which copies the record into its particle.
    if (ParticleObj* o = Lookup(systemId, objectId)) {
        o->pos = position;
        o->rotation = rotation;
        o->size = size;
    }
}

void DynamicBatch::SetPosition(int systemId, int objectId, engine::Vector3 position) {
    if (ParticleObj* o = Lookup(systemId, objectId)) o->pos = position;
}

void DynamicBatch::SetColor(int systemId, int objectId, engine::Color color) {
    if (ParticleObj* o = Lookup(systemId, objectId)) o->color = color;
}

void DynamicBatch::Update() {
    for (auto& s : m_AllParticleSystem) {
        engine::ParticleSystem* ps = s.m_ps.get();
        if (!ps) continue;
        GrowBuffer(ps->particleCount());
        const int n = ps->GetParticles(m_Particles);
        size_t i = 0;
        for (const ParticleObj& o : s.m_allObj) {
            // Fewer particles than records can exist, for instance after an emission that fell
            // short; the records left over are skipped for this frame.
            if (i >= static_cast<size_t>(n)) break;
            engine::Particle& p = m_Particles[i++];
            p.position = o.pos;
            p.rotation3D = o.rotation;
            p.startSize = o.size;
            p.startColor = engine::ParticleSystem::ToColor32(o.color);
        }
        // All particles read are written back, including those beyond the last record, which keep
        // their values.
        ps->SetParticles(std::span<const engine::Particle>(m_Particles.data(), static_cast<size_t>(n)));
    }
}

}  // namespace vaskor::animation

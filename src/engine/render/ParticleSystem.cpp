/*
 * Keeps live particles in one vector and their custom data in parallel streams, where index i
 * means the same particle in all of them. Particles enter through Emit or SetParticles and leave
 * through Clear, SetParticles or the one-argument Simulate, and each of these keeps the streams at
 * the same length. Update drives that Simulate every frame until the longer overload takes over;
 * Play hands control back to the frame.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/render/Renderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

namespace {
// Clamping first keeps the result within 0 to 255; 0.5 gives 127.5, which rounds to 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

// A missing key or a value of the wrong kind leaves `out` alone, so the setting keeps its earlier
// value.
template <class T>
void Read(const nlohmann::json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) out = it->get<bool>();
    } else {
        if (it->is_number()) out = it->get<T>();
    }
}
}  // namespace

Color32 ParticleSystem::ToColor32(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

void ParticleSystem::Awake() {
    if (main.playOnAwake) Play();
}

void ParticleSystem::Update() {
    if (!manual_) Simulate(Time::deltaTime());
}

void ParticleSystem::Play() {
    // Calling Play on a running system keeps its clock; after Stop it starts from 0, with the
    // surviving particles still there.
    if (!playing_) time_ = 0;
    playing_ = true;
    manual_ = false;
}

ParticleSystemRenderer* ParticleSystem::renderer() const { return GetComponent<ParticleSystemRenderer>(); }

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart, bool fixedTimeStep) {
    if (restart) {
        Clear();
        time_ = 0;
        playing_ = true;
    }
    // Set here and not in the one-argument overload, because Update uses that one and would
    // otherwise switch itself off after one frame.
    manual_ = true;
    if (fixedTimeStep && Time::fixedDeltaTime() > 0 && seconds > 0) {
        const float slice = Time::fixedDeltaTime();
        float left = seconds;
        // Bounded: a long step is cut into at most 1000 slices.
        for (int i = 0; left > 0 && i < 1000; ++i) {
            // With a slice of 0.25, 0.625 seconds run as 0.25, 0.25 and 0.125. The thousandth
            // slice takes all that is left, so no time is lost.
            const float s = i == 999 ? left : std::min(slice, left);
            Simulate(s);
            left -= s;
        }
    } else {
        Simulate(seconds);
    }
    if (!withChildren) return;
    // Children get withChildren = false, so a nested system is not stepped again by its own
    // parent.
    for (ParticleSystem* child : gameObject()->GetComponentsInChildren<ParticleSystem>())
        if (child != this) child->Simulate(seconds, false, restart, fixedTimeStep);
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() {
    particles_.clear();
    for (auto& s : custom_) s.clear();
}

void ParticleSystem::Emit(int count) { Emit(EmitParams{}, count); }

void ParticleSystem::Emit(const EmitParams& params, int count) {
    // The limit is checked before each particle: with 998 alive and a maximum of 1000, Emit(5)
    // adds 2. A negative maximum counts as 0.
    for (int i = 0; i < count && particleCount() < std::max(main.maxParticles, 0); ++i) EmitOne(params);
}

void ParticleSystem::EmitOne(const EmitParams& params) {
    Particle p;
    Transform* t = transform();
    p.position = params.position ? *params.position : (t ? t->position() : Vector3());
    // A given velocity is used as it is; startSpeed scales only the forward direction.
    p.velocity = params.velocity ? *params.velocity
                                 : (t ? t->forward() : Vector3::forward()) * main.startSpeed;
    p.startLifetime = params.startLifetime ? *params.startLifetime : main.startLifetime;
    p.remainingLifetime = p.startLifetime;
    p.startSize = params.startSize ? *params.startSize : main.startSize;
    p.startColor = params.startColor ? *params.startColor : ToColor32(main.startColor);
    particles_.push_back(p);
    // Both streams grow even while the module is disabled, or their indices would no longer match
    // the particles.
    for (int stream = 0; stream < kCustomStreams; ++stream) {
        float v[4] = {0, 0, 0, 0};
        if (customData.enabled)
            for (int c = 0; c < 4; ++c)
                if (const auto& r = customData.ranges[stream][c]; r.set) v[c] = Random::Range(r.min, r.max);
        custom_[stream].push_back({v[0], v[1], v[2], v[3]});
    }
}

void ParticleSystem::CustomDataModule::SetRandomBetween(int stream, int component, float min, float max) {
    if (stream < 0 || stream >= kCustomStreams || component < 0 || component >= 4) return;
    ranges[stream][component] = {true, min, max};
}

int ParticleSystem::GetParticles(std::span<Particle> out) const {
    const size_t n = std::min(out.size(), particles_.size());
    std::copy_n(particles_.begin(), n, out.begin());
    return static_cast<int>(n);
}

void ParticleSystem::SetParticles(std::span<const Particle> particles) {
    const size_t n = std::min(particles.size(), static_cast<size_t>(std::max(main.maxParticles, 0)));
    particles_.assign(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(n));
    // Streams are resized, not reordered: custom data stays with its slot, whichever particle is
    // now written there.
    KeepCustomData();
}

void ParticleSystem::KeepCustomData() {
    for (auto& s : custom_) s.resize(particles_.size());
}

void ParticleSystem::GetCustomParticleData(std::vector<Vector4>& out, int stream) const {
    out.clear();
    if (stream < 0 || stream >= kCustomStreams) return;
    out.assign(custom_[stream].begin(), custom_[stream].end());
}

void ParticleSystem::SetCustomParticleData(std::span<const Vector4> data, int stream) {
    if (stream < 0 || stream >= kCustomStreams) return;
    auto& s = custom_[stream];
    // The stream's length stays at the particle count; surplus input is ignored.
    for (size_t i = 0; i < s.size(); ++i) s[i] = i < data.size() ? data[i] : Vector4();
}

void ParticleSystem::Simulate(float seconds) {
    const float step = seconds * main.simulationSpeed;
    if (playing_) time_ += step;
    // Compacts in place: `kept` never passes i, so no unread particle is overwritten. With
    // lifetimes 0.5, 2 and 3 and a step of 1, the first dies and the others move to slots 0 and 1.
    size_t kept = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.remainingLifetime -= step;
        // At the largest float, subtracting an ordinary step rounds back to the same value, so
        // such a particle never gets here.
        if (p.remainingLifetime <= 0) continue;
        p.position = p.position + p.velocity * step;
        particles_[kept] = p;
        for (auto& s : custom_) s[kept] = s[i];
        ++kept;
    }
    particles_.resize(kept);
    for (auto& s : custom_) s.resize(kept);
    // Checked after compaction, so a one-shot system can stop in the very step that kills its last
    // particle.
    if (playing_ && !main.loop && time_ >= main.duration && particles_.empty()) playing_ = false;
}

void ParticleSystem::ApplyTemplateData(const nlohmann::json& fields) {
    if (!fields.is_object()) return;
    Read(fields, "loop", main.loop);
    Read(fields, "duration", main.duration);
    Read(fields, "startLifetime", main.startLifetime);
    Read(fields, "startSpeed", main.startSpeed);
    Read(fields, "startSize", main.startSize);
    Read(fields, "playOnAwake", main.playOnAwake);
    Read(fields, "simulationSpeed", main.simulationSpeed);
    Read(fields, "maxParticles", main.maxParticles);
    // Anything but a four-element array is ignored; a non-numeric element becomes 1, so [0, "x",
    // 0, 1] reads as (0, 1, 0, 1).
    if (auto c = fields.find("startColor"); c != fields.end() && c->is_array() && c->size() == 4) {
        float v[4];
        for (int i = 0; i < 4; ++i) v[i] = (*c)[i].is_number() ? (*c)[i].get<float>() : 1.0f;
        main.startColor = {v[0], v[1], v[2], v[3]};
    }
}

}  // namespace engine

#pragma once
// Particle systems as data: the main module's settings, playing and
// stopping, emission, and the live particle records that code reads and
// writes back. Nothing is drawn here; the ParticleSystemRenderer beside a
// system is what a camera would draw.
//
// Each frame (the system's Update, scaled time times simulationSpeed) every
// live particle ages by the step and moves by its velocity; a particle whose
// remaining lifetime reaches 0 dies, the others keep their order. A playing
// system's clock runs; a non-looping one stops once its clock has passed
// `duration` and no particle lives. A start speed of 0 with the largest
// float as start lifetime keeps emitted particles where they are for good.
//
//   auto* ps = go->AddComponent<engine::ParticleSystem>();
//   ps->main.loop = false;
//   ps->Emit(3);                                  // system settings
//   ParticleSystem::EmitParams p; p.position = {1, 0, 0};
//   ps->Emit(p, 1);                               // given values
//   int n = ps->GetParticles(buffer);             // std::span<Particle>
//   ps->SetParticles(std::span(buffer).first(n)); // written back
//
// Main thread only. Reading and writing particles into buffers that are
// large enough allocates nothing.

#include <limits>
#include <optional>
#include <span>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

struct Particle {
    Vector3 position;
    Vector3 velocity;
    Vector3 rotation3D;              // degrees about x, y, z
    float startSize = 1;
    Color32 startColor{255, 255, 255, 255};
    float remainingLifetime = 0;
    float startLifetime = 0;
    // Rotation about the view axis, degrees (rotation3D.z).
    float rotation() const { return rotation3D.z; }
};

class ParticleSystemRenderer;

// How the object's scale reaches the particles, and the space particle
// positions are kept in.
enum class ParticleSystemScalingMode { Hierarchy = 0, Local = 1, Shape = 2 };
enum class ParticleSystemSimulationSpace { Local = 0, World = 1, Custom = 2 };
enum class ParticleSystemAnimationMode { Grid = 0, Sprites = 1 };
enum class ParticleSystemAnimationType { WholeSheet = 0, SingleRow = 1 };

class ParticleSystem : public Component {
    ENGINE_CLASS("Engine.ParticleSystem")
public:
    static constexpr float kInfiniteLifetime = std::numeric_limits<float>::max();

    struct MainModule {
        bool loop = true;
        float duration = 5;
        float startLifetime = 5;
        float startSpeed = 5;       // along the object's forward axis
        float startSize = 1;
        Color startColor = Color::white();
        bool playOnAwake = true;
        float simulationSpeed = 1;
        int maxParticles = 1000;
        ParticleSystemScalingMode scalingMode = ParticleSystemScalingMode::Local;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        Ref<Transform> customSimulationSpace;
    };
    MainModule main;

    // A value over a particle's life: two curves (the lower one first), one
    // curve, or a constant; what is unset is absent.
    struct MinMaxCurve {
        std::optional<AnimationCurve> curveMin;
        std::optional<AnimationCurve> curve;
        float constant = 0;
    };
    // Texture-sheet animation: which tile of a tiles-x by tiles-y sheet a
    // particle shows over its life. Kept as data for whoever draws.
    struct TextureSheetAnimationModule {
        bool enabled = false;
        ParticleSystemAnimationMode mode = ParticleSystemAnimationMode::Grid;
        int numTilesX = 1;
        int numTilesY = 1;
        ParticleSystemAnimationType animation = ParticleSystemAnimationType::WholeSheet;
        int rowIndex = 0;
        MinMaxCurve frameOverTime;
        int cycleCount = 1;
    };
    TextureSheetAnimationModule textureSheetAnimation;

    // The renderer beside the system (none when the object has none).
    ParticleSystemRenderer* renderer() const;
    // What a particle shows now. The system has no size or colour over
    // lifetime modules, so these are the particle's start values.
    float GetCurrentSize(const Particle& p) const { return p.startSize; }
    Color32 GetCurrentColor(const Particle& p) const { return p.startColor; }

    // Values an emission takes instead of the system's own; unset ones come
    // from the main module (position: the object's position).
    struct EmitParams {
        std::optional<Vector3> position;
        std::optional<Vector3> velocity;
        std::optional<float> startLifetime;
        std::optional<float> startSize;
        std::optional<Color32> startColor;
    };

    void Play();
    // Stops the clock and emission; particles that live go on aging.
    void Stop();
    // Removes every particle at once.
    void Clear();
    bool isPlaying() const { return playing_; }
    // Not playing and no particle left.
    bool isStopped() const { return !playing_ && particles_.empty(); }
    float time() const { return time_; }

    // Emits `count` particles (fewer when maxParticles is reached).
    void Emit(int count);
    void Emit(const EmitParams& params, int count);
    int particleCount() const { return static_cast<int>(particles_.size()); }

    // Copies the live particles to the front of `out` (as many as fit);
    // answers how many were copied.
    int GetParticles(std::span<Particle> out) const;
    // Makes these the live particles (at most maxParticles); custom data of
    // the particles kept stays, new ones get zeros.
    void SetParticles(std::span<const Particle> particles);

    // Per-particle custom data, one four-float value per live particle, in
    // two streams (0 and 1). Get fills `out` with the stream; Set takes the
    // first particleCount values (missing ones become zeros). Another stream
    // number is ignored (Get clears `out`).
    static constexpr int kCustomStreams = 2;
    void GetCustomParticleData(std::vector<Vector4>& out, int stream) const;
    void SetCustomParticleData(std::span<const Vector4> data, int stream);

    // The custom-data module. While it is enabled, each particle emitted
    // gets, per stream and component, a value drawn between the two
    // constants set for it (SetRandomBetween), else 0. Code may read and
    // write the streams whether the module is enabled or not.
    struct CustomDataModule {
        bool enabled = false;
        // Out-of-range streams or components are ignored.
        void SetRandomBetween(int stream, int component, float min, float max);
        struct Range {
            bool set = false;
            float min = 0, max = 0;
        };
        Range ranges[kCustomStreams][4];
    };
    CustomDataModule customData;

    // One simulation step of `seconds` (the frame calls it with the scaled
    // delta time; tests and tools may step by hand).
    void Simulate(float seconds);
    // Stepping by hand: `restart` clears the particles and starts the clock
    // again first; `withChildren` steps the systems below as well. From then
    // on the frame no longer steps the system by itself (its owner does),
    // until Play. The step runs in fixed-time slices when `fixedTimeStep`
    // is set (the same positions here: particles move in straight lines).
    void Simulate(float seconds, bool withChildren, bool restart = true, bool fixedTimeStep = true);
    bool steppedByHand() const { return manual_; }

    // Authored fields: {"loop": b, "duration": s, "startLifetime": s,
    // "startSpeed": v, "startSize": v, "startColor": [r,g,b,a],
    // "playOnAwake": b, "simulationSpeed": v, "maxParticles": n}.
    void ApplyTemplateData(const nlohmann::json& fields) override;

    static Color32 ToColor32(Color c);

protected:
    void Awake() override;
    void Update() override;

private:
    void EmitOne(const EmitParams& params);
    void KeepCustomData();

    std::vector<Particle> particles_;
    std::vector<Vector4> custom_[kCustomStreams];
    bool playing_ = false;
    bool manual_ = false;
    float time_ = 0;
};

}  // namespace engine

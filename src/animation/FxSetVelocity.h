#pragma once
// Changes the playback speed of everything animated inside an effect with
// one call. When it wakes it gathers every particle system, animator and
// director under its object (inactive ones included) and follows each
// director's "played" event, so that a timeline started later runs at the
// chosen speed (except in ALLSet mode).
//
// SetSpeed by mode: TimeLine sets the directors' root playables and the two
// "always" lists; Auto does the same when there are directors, else what
// ALLSet does; ALLSet sets every animator's speed and every particle
// system's simulation speed.
//
// Template data: {"mode": 0 | "Auto" | "TimeLine" | "ALLSet",
//   "AlwaysSetAnimatorList": [<references>], "AlwaysSetParticleSystemList": [<references>]}

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/animator/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/timeline/PlayableDirector.h"

namespace vaskor::animation {

class FxSetVelocity final : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.FxSetVelocity")
public:
    enum class SetMode : int32_t { Auto = 0, TimeLine = 1, ALLSet = 2 };

    SetMode mode = SetMode::Auto;
    std::vector<engine::Ref<engine::ParticleSystem>> allParticleList;
    std::vector<engine::Ref<engine::Animator>> allAnimatorList;
    std::vector<engine::Ref<engine::PlayableDirector>> playableDirectorList;
    std::vector<engine::Ref<engine::Animator>> AlwaysSetAnimatorList;
    std::vector<engine::Ref<engine::ParticleSystem>> AlwaysSetParticleSystemList;

    void SetSpeed(float speed);
    void SetScale(float speed) { SetSpeed(speed); }
    float CurSpeed() const { return curSpeed_; }

    void ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void TimelineSpeed(float speed);
    void AllSpeed(float speed);
    void OnDirectorPlayed(engine::PlayableDirector& d);

    float curSpeed_ = 1;
    std::vector<std::pair<engine::Ref<engine::PlayableDirector>, uint64_t>> subscriptions_;
};

}  // namespace vaskor::animation

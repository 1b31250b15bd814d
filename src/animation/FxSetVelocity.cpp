/*
 * Applies one playback speed to the effects in an object's hierarchy. Awake collects the particle
 * systems, animators and timelines, and SetSpeed drives either the timelines with two extra lists
 * or all animators and particle systems, depending on the mode. The last speed is remembered,
 * because a timeline that starts later needs it as well.
 */
#include "animation/FxSetVelocity.h"

#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"

namespace vaskor::animation {

namespace {

void SetRootSpeed(engine::PlayableDirector& d, float speed) {
    engine::PlayableGraph& g = d.playableGraph();
    // A director without a valid graph is skipped without an error; OnDirectorPlayed applies the
    // stored speed when it is played.
    if (!g.IsValid()) return;
    if (engine::Playable* root = g.GetRootPlayable(0)) root->SetSpeed(speed);
}

// Raw pointers become Refs, and users of these lists test get() for null before touching an
// object.
template <class T>
std::vector<engine::Ref<T>> Refs(const std::vector<T*>& list) {
    std::vector<engine::Ref<T>> out;
    out.reserve(list.size());
    for (T* t : list) out.emplace_back(t);
    return out;
}

}  // namespace

void FxSetVelocity::Awake() {
    engine::GameObject* go = gameObject();
    allParticleList = Refs(go->GetComponentsInChildren<engine::ParticleSystem>(true));
    allAnimatorList = Refs(go->GetComponentsInChildren<engine::Animator>(true));
    playableDirectorList = Refs(go->GetComponentsInChildren<engine::PlayableDirector>(true));
    // The callback captures this, so each listener id is kept with its director and OnDestroy can
    // remove it before the component is gone.
    for (auto& ref : playableDirectorList)
        if (engine::PlayableDirector* d = ref.get())
            subscriptions_.emplace_back(ref, d->AddPlayedListener([this](engine::PlayableDirector& pd) {
                OnDirectorPlayed(pd);
            }));
}

void FxSetVelocity::OnDestroy() {
    for (auto& [ref, id] : subscriptions_)
        if (engine::PlayableDirector* d = ref.get()) d->RemoveListener(id);
    subscriptions_.clear();
}

void FxSetVelocity::OnDirectorPlayed(engine::PlayableDirector& d) {
    // In ALLSet the timelines are left alone, as AllSpeed sets the animators and particle systems
    // directly.
    if (mode != SetMode::ALLSet) SetRootSpeed(d, curSpeed_);
}

void FxSetVelocity::SetSpeed(float speed) {
    curSpeed_ = speed;
    switch (mode) {
        case SetMode::TimeLine: TimelineSpeed(speed); break;
        case SetMode::Auto:
            // Auto goes by the list collected in Awake: a single timeline is enough to choose the
            // timeline path.
            if (!playableDirectorList.empty()) TimelineSpeed(speed);
            else AllSpeed(speed);
            break;
        case SetMode::ALLSet: AllSpeed(speed); break;
    }
}

void FxSetVelocity::TimelineSpeed(float speed) {
    for (auto& ref : playableDirectorList)
        if (engine::PlayableDirector* d = ref.get()) SetRootSpeed(*d, speed);
    for (auto& ref : AlwaysSetAnimatorList)
        if (engine::Animator* a = ref.get()) a->set_speed(speed);
    for (auto& ref : AlwaysSetParticleSystemList)
        if (engine::ParticleSystem* p = ref.get()) p->main.simulationSpeed = speed;
}

// The two AlwaysSet lists are not read here, so an entry that the collected lists lack keeps its
// speed in this path.
void FxSetVelocity::AllSpeed(float speed) {
    for (auto& ref : allAnimatorList)
        if (engine::Animator* a = ref.get()) a->set_speed(speed);
    for (auto& ref : allParticleList)
        if (engine::ParticleSystem* p = ref.get()) p->main.simulationSpeed = speed;
}

void FxSetVelocity::ApplyTemplateData(const nlohmann::json& f, const engine::TemplateScope& scope) {
    const std::string owner = gameObject() ? gameObject()->name() : name();
    if (auto m = f.find("mode"); m != f.end()) {
        // The order must match the values of SetMode, because the index is cast to it: "TimeLine"
        // and the number 1 both select value 1. Anything else is logged and leaves the mode
        // unchanged.
        static constexpr const char* kNames[] = {"Auto", "TimeLine", "ALLSet"};
        bool ok = false;
        for (int i = 0; i < 3; ++i)
            if ((m->is_string() && m->get<std::string>() == kNames[i]) || (m->is_number_integer() && m->get<int>() == i)) {
                mode = static_cast<SetMode>(i);
                ok = true;
            }
        if (!ok) core::Log::e("FxSetVelocity on {0}: \"mode\" is not Auto, TimeLine or ALLSet", owner);
    }
    auto list = [&](const char* key, auto& out) {
        std::vector<engine::Ref<engine::Object>> objects;
        std::string error;
        // A list that cannot be read is logged and skipped, while the mode and the other list
        // still apply.
        if (!engine::fields::ReadList(f, key, objects, scope, error)) {
            core::Log::e("FxSetVelocity on {0}: {1}: {2}", owner, key, error);
            return;
        }
        using T = std::remove_reference_t<decltype(*out.front().get())>;
        // Entries are appended to what the list already holds. An object of the wrong type becomes
        // a null entry, which TimelineSpeed skips.
        for (auto& o : objects) out.emplace_back(dynamic_cast<T*>(o.get()));
    };
    list("AlwaysSetAnimatorList", AlwaysSetAnimatorList);
    list("AlwaysSetParticleSystemList", AlwaysSetParticleSystemList);
}

}  // namespace vaskor::animation

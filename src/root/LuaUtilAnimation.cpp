// LuaUtil: animator and legacy animation queries, timelines played, stopped
// and rewound (through the rewind component on the player's object), and
// trails cleared.

#include "animation/TimeLineInvertedControl.h"
#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/animator/Animation.h"
#include "engine/animator/Animator.h"
#include "engine/lua/LuaException.h"
#include "engine/render/TrailRenderer.h"
#include "engine/timeline/PlayableDirector.h"
#include "root/LuaUtil.h"

namespace vaskor::root {

using engine::GameObject;
using engine::PlayableDirector;

namespace {

// The base layer's name, which qualifies its states' paths.
constexpr const char* kBaseLayer = "Base Layer.";

// The timeline methods below all act on the one director found here, and each treats null as
// nothing to do, so an object without a director raises no script error.
PlayableDirector* FirstPlayer(GameObject& go) { return go.GetComponentInChildren<PlayableDirector>(false); }

}  // namespace

// ---- Animators and legacy animations ------------------------------------------------

bool LuaUtil::IsCurrentAnimatorStateName(engine::Animator* animator, const std::string& name) {
    if (!animator) return false;
    // A script may pass the bare or the qualified name: while "Idle" plays, both "Idle" and "Base
    // Layer.Idle" match. The empty check keeps an empty name, or the bare prefix, from matching
    // when no state name is known.
    const std::string& state = animator->currentStateName();
    if (state.empty()) return false;
    return name == state || name == kBaseLayer + state;
}

std::string LuaUtil::GetAnimName(engine::Animator* animator) {
    if (!animator) return "";
    const engine::AnimationClip* clip = animator->currentClip();
    // A null animator yields an empty string, but an animator without a current clip fails the
    // call, so scripts must expect both outcomes.
    if (!clip) throw engine::lua::ScriptError("GetAnimName: " + animator->gameObject()->name() + " plays no clip on its base layer");
    return clip->name;
}

float LuaUtil::GetAnimationClipLength(engine::Animator* animator, int idx) {
    const engine::AnimatorController* c = animator ? animator->runtimeAnimatorController() : nullptr;
    // The index counts from 0, unlike PlayAnimation's. A null animator, a missing controller and
    // an index out of range all give length 0.
    if (!c || idx < 0 || idx >= static_cast<int>(c->animationClips.size())) return 0;
    return c->animationClips[static_cast<size_t>(idx)].length;
}

float LuaUtil::GetAnimatorClipCount(engine::Animator* animator) {
    const engine::AnimatorController* c = animator ? animator->runtimeAnimatorController() : nullptr;
    return c ? static_cast<float>(c->animationClips.size()) : 0.0f;
}

float LuaUtil::GetAnimationClipLength(engine::Animation* animation, const std::string& state) {
    const engine::AnimationClip* clip = animation ? animation->GetClip(state) : nullptr;
    return clip ? clip->length : 0.0f;
}

void LuaUtil::PlayAnimation(GameObject& go, int index) {
    auto* a = go.GetComponentInChildren<engine::Animation>(false);
    // Scripts count from 1 here: with three clips, 1 to 3 are accepted and 3 plays states()[2].
    // Other values leave the current animation running, as the check comes before Stop.
    if (!a || index < 1 || index > a->GetClipCount()) return;
    const std::string name = a->states()[static_cast<size_t>(index - 1)].name;
    a->Stop();
    // Play is given no name, so the chosen clip has to be set first.
    a->set_clip(a->GetClip(name));
    a->Play();
}

// ---- Timelines ----------------------------------------------------------------------------

double LuaUtil::GetTimelineDuration(GameObject& go) {
    PlayableDirector* p = FirstPlayer(go);
    return p ? p->duration() : 0.0;
}

void LuaUtil::PlayTimeline(GameObject& go, bool isInverted) {
    PlayableDirector* p = FirstPlayer(go);
    if (!p) return;
    core::Logman::Log(p->gameObject()->name() + " (" + std::string(p->ClassName()) + ")");
    p->Stop();
    p->Play();
    // This also runs for forward play, where it switches off a rewind component left enabled by an
    // earlier inverted call.
    SetTimeLineInverted(*p, 0, isInverted, 0);
}

void LuaUtil::StopTimeline(GameObject& go) {
    if (PlayableDirector* p = FirstPlayer(go)) p->Stop();
}

void LuaUtil::SetTimelineInitialTime(GameObject& go, double time, bool isInverted) {
    PlayableDirector* p = FirstPlayer(go);
    if (!p) return;
    p->Stop();
    // The start time is set between Stop and Play so that the new run begins from it.
    p->set_initialTime(time);
    p->Play();
    SetTimeLineInverted(*p, time, isInverted, 0);
}

void LuaUtil::SetTimelineCurTime(GameObject& go, double time) {
    PlayableDirector* p = FirstPlayer(go);
    if (!p) return;
    p->Stop();
    p->Play();
    // The position is mirrored for the rewind: with a duration of 10 and a time of 3, Init
    // receives 7 as its time and 3 as its target.
    SetTimeLineInverted(*p, p->duration() - time, true, time);
}

void LuaUtil::SetTimeLineInverted(PlayableDirector& player, double time, bool isInverted, double targetTime) {
    GameObject* go = player.gameObject();
    auto* c = go->GetComponent<animation::TimeLineInvertedControl>();
    // Forward play never creates the component and ignores both times.
    if (!isInverted) {
        if (c) c->set_enabled(false);
        return;
    }
    if (!c)
        c = go->AddComponent<animation::TimeLineInvertedControl>();
    else
        c->set_enabled(true);
    // Init runs for a new and a reused component alike, so a reused one takes this call's player
    // and times.
    c->Init(&player, time, targetTime);
}

// ---- Trails ---------------------------------------------------------------------------------

void LuaUtil::TrailRendererClear(GameObject& gameObject) {
    for (auto* t : gameObject.GetComponentsInChildren<engine::TrailRenderer>(false)) t->Clear();
}

}  // namespace vaskor::root

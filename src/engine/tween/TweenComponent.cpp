/*
 * Runs one tween from a clock. Update feeds frame time to Advance, which takes off the delay,
 * works out the current loop and the progress within it, and hands both to Apply; Apply eases and
 * blends the value, and Write stores it and sets the target property. Run calls the callbacks of a
 * point, and any of them may stop, restart or destroy the tween, so state is updated before they
 * run and checked again after the start point. Complete is the common ending, reached from Advance
 * or called directly.
 */
#include "engine/tween/TweenComponent.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::tween {

namespace {

// Indexed by the value of CallbackPoint, as are the listener lists and the array in Run.
constexpr std::string_view kPointNames[] = {"onstart", "onupdate", "oncomplete"};

const char* const kEaseNames[] = {
    "Linear",     "InQuad",     "OutQuad",      "InOutQuad",  "InCubic",   "OutCubic",    "InOutCubic",
    "InQuart",    "OutQuart",   "InOutQuart",   "InQuint",    "OutQuint",  "InOutQuint",  "InSine",
    "OutSine",    "InOutSine",  "InCirc",       "OutCirc",    "InOutCirc", "InExpo",      "OutExpo",
    "InOutExpo",  "InBack",     "OutBack",      "InOutBack",  "InElastic", "OutElastic",  "InOutElastic",
    "InBounce",   "OutBounce",  "InOutBounce"};
const char* const kLoopNames[] = {"Restart", "Yoyo", "Incremental"};
const char* const kTargetNames[] = {"Value", "Vector", "Colour", "Position", "Scale", "Rotation", "Alpha"};

// A number, or the index of a name in `names`; `fallback` otherwise.
template <size_t N>
int NumberOrName(const nlohmann::json& j, const char* const (&names)[N], int fallback) {
    // Numbers are held to the size of the name table, so the callers' casts to an enum stay within
    // its values.
    if (j.is_number_integer()) {
        int v = j.get<int>();
        return v >= 0 && v < static_cast<int>(N) ? v : fallback;
    }
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        for (size_t i = 0; i < N; ++i)
            if (s == names[i]) return static_cast<int>(i);
    }
    return fallback;
}

// Entries that are absent or not numbers keep what `v` had: [1, "a", 3] over (9, 9, 9, 9) gives
// (1, 9, 3, 9). A bare number sets x and zeroes the rest.
Vector4 ReadVector(const nlohmann::json& j, Vector4 v) {
    if (j.is_number()) return {j.get<float>(), 0, 0, 0};
    if (!j.is_array()) return v;
    float* out[] = {&v.x, &v.y, &v.z, &v.w};
    for (size_t i = 0; i < 4 && i < j.size(); ++i)
        if (j[i].is_number()) *out[i] = j[i].get<float>();
    return v;
}

// `t` is not clamped: Incremental loops and the Back and Elastic eases rely on going outside 0..1.
Vector4 Lerp(Vector4 a, Vector4 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}

}  // namespace

std::string_view TweenComponent::PointName(CallbackPoint p) { return kPointNames[static_cast<int>(p)]; }

bool TweenComponent::PointOf(std::string_view name, CallbackPoint& out) {
    for (int i = 0; i < 3; ++i)
        if (kPointNames[i] == name) {
            out = static_cast<CallbackPoint>(i);
            return true;
        }
    return false;
}

bool TweenComponent::SetHook(std::string_view name, std::function<void()> fn) {
    CallbackPoint p;
    // An empty `fn` is stored too and occupies the name; Run passes over it.
    if (!PointOf(name, p) || HasHook(name)) return false;
    hooks_.push_back({p, std::move(fn)});
    return true;
}

bool TweenComponent::HasHook(std::string_view name) const {
    CallbackPoint p;
    if (!PointOf(name, p)) return false;
    return std::any_of(hooks_.begin(), hooks_.end(), [p](const Hook& h) { return h.point == p; });
}

void TweenComponent::AddListener(CallbackPoint p, std::function<void()> fn) {
    if (fn) listeners_[static_cast<int>(p)].push_back(std::move(fn));
}

void TweenComponent::Play() {
    clock_ = 0;
    completedLoops_ = 0;
    started_ = false;
    playing_ = true;
    // Readers of value() see the start value during the delay, but the target property is not
    // written until the first step.
    value_ = from;
}

void TweenComponent::Kill() { playing_ = false; }

void TweenComponent::Complete() {
    if (!playing_) return;
    // An endless tween has no last loop, so completing it ends as if it had one.
    const int total = loops <= 0 ? 1 : loops;
    if (!started_) {
        started_ = true;
        Run(CallbackPoint::OnStart);
        if (!playing_) return;
    }
    // With three Incremental loops from 0 to 10 this applies loop 2 at progress 1, which gives 30.
    // Two Yoyo loops end back at `from`.
    completedLoops_ = total;
    Apply(total - 1, 1);
    // Cleared before the callbacks, so that a Play() from one of them lasts and is not undone
    // here.
    playing_ = false;
    Run(CallbackPoint::OnUpdate);
    Run(CallbackPoint::OnComplete);
}

void TweenComponent::Start() {
    if (autoPlay) Play();
}

void TweenComponent::Update() { Advance(ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void TweenComponent::OnDestroy() {
    // This also ends a round under way: Advance and Complete return after the start point, and the
    // loops in Run find their lists empty.
    playing_ = false;
    hooks_.clear();
    for (auto& l : listeners_) l.clear();
    onStart = onUpdate = onComplete = nullptr;
}

void TweenComponent::Advance(float dt) {
    if (!playing_) return;
    clock_ += dt;
    const double t = clock_ - delay;
    if (t < 0) return;
    if (!started_) {
        started_ = true;
        Run(CallbackPoint::OnStart);
        // A start callback may have stopped the tween; then no value is applied.
        if (!playing_) return;
    }
    const bool endless = loops <= 0;
    const int total = endless ? INT_MAX : loops;
    if (duration <= 0) {
        // Every loop ends in the frame it starts: one loop per frame.
        const int loop = completedLoops_;
        // The last loop is left to Complete, which runs the update and complete points itself.
        // With loops = 3, two frames apply loops 0 and 1 and the third completes.
        if (!endless && loop + 1 >= total) {
            Complete();
            return;
        }
        completedLoops_ = loop + 1;
        Apply(loop, 1);
        Run(CallbackPoint::OnUpdate);
        return;
    }
    // Whole loops since the delay ended. A long frame can pass several at once: with duration 1,
    // going from t = 0.9 to 3.2 lands in loop 3 with a single update call.
    const double runs = std::floor(t / duration);
    if (!endless && runs >= static_cast<double>(total)) {
        Complete();
        return;
    }
    // Capped while still a double, because converting a value beyond int's range is undefined.
    const int loop = static_cast<int>(std::min(runs, static_cast<double>(INT_MAX - 1)));
    completedLoops_ = loop;
    // With duration 2 and t = 5, loop is 2 and progress is (5 - 4) / 2 = 0.5.
    Apply(loop, static_cast<float>((t - static_cast<double>(loop) * duration) / duration));
    Run(CallbackPoint::OnUpdate);
}

void TweenComponent::Apply(int loop, float progress) {
    // Clamps the input against rounding; the eased result may still leave 0..1.
    const float e = GetEaseFunction(ease)(std::clamp(progress, 0.0f, 1.0f));
    Vector4 v;
    switch (loopType) {
        case LoopType::Restart: v = Lerp(from, to, e); break;
        case LoopType::Yoyo: v = loop % 2 == 0 ? Lerp(from, to, e) : Lerp(to, from, e); break;
        // Loop 2 at e = 0.5 gives from + 2.5 * (to - from).
        case LoopType::Incremental: v = Lerp(from, to, static_cast<float>(loop) + e); break;
    }
    Write(v);
}

void TweenComponent::Write(Vector4 v) {
    // Stored before the object is looked up, so value() is right even when there is no object to
    // write to.
    value_ = v;
    GameObject* go = gameObject();
    if (!go) return;
    Transform* t = go->transform();
    switch (target) {
        case TweenTarget::Value:
        case TweenTarget::Vector:
        case TweenTarget::Colour: break;
        case TweenTarget::Position:
            if (auto* rt = dynamic_cast<ui::RectTransform*>(t)) rt->SetAnchoredPosition({v.x, v.y});
            else t->SetLocalPosition({v.x, v.y, v.z});
            break;
        case TweenTarget::Scale: t->SetLocalScale({v.x, v.y, v.z}); break;
        case TweenTarget::Rotation: t->SetLocalEulerAngles({v.x, v.y, v.z}); break;
        case TweenTarget::Alpha: {
            // The group is kept in group_, so the component search runs again only when that
            // reference answers null.
            ui::CanvasGroup* g = group_.get();
            if (!g) {
                g = go->GetComponent<ui::CanvasGroup>();
                if (!g) g = go->AddComponent<ui::CanvasGroup>();
                group_ = Ref<ui::CanvasGroup>(g);
            }
            g->alpha = v.x;
            break;
        }
    }
}

void TweenComponent::Run(CallbackPoint p) {
    const std::function<void()>* own[] = {&onStart, &onUpdate, &onComplete};
    if (const auto& fn = *own[static_cast<int>(p)]) {
        auto copy = fn;  // the callback may replace itself
        copy();
    }
    // `n` keeps out hooks added during this round, and the second test stops the loop if a
    // callback empties the list. Calling a copy matters because an addition may move the stored
    // functions while one is running.
    for (size_t i = 0, n = hooks_.size(); i < n && i < hooks_.size(); ++i)
        if (hooks_[i].point == p && hooks_[i].fn) {
            auto copy = hooks_[i].fn;
            copy();
        }
    auto& list = listeners_[static_cast<int>(p)];
    for (size_t i = 0, n = list.size(); i < n && i < list.size(); ++i) {
        auto copy = list[i];
        copy();
    }
}

// Fields that are absent or of the wrong kind leave the member as it was; enum fields do so by
// passing their current value as the fallback.
void TweenComponent::ApplyTemplateData(const nlohmann::json& j) {
    if (!j.is_object()) return;
    if (auto it = j.find("target"); it != j.end())
        target = static_cast<TweenTarget>(NumberOrName(*it, kTargetNames, static_cast<int>(target)));
    if (auto it = j.find("from"); it != j.end()) from = ReadVector(*it, from);
    if (auto it = j.find("to"); it != j.end()) to = ReadVector(*it, to);
    if (auto it = j.find("duration"); it != j.end() && it->is_number()) duration = it->get<float>();
    if (auto it = j.find("delay"); it != j.end() && it->is_number()) delay = it->get<float>();
    if (auto it = j.find("ignoreTimeScale"); it != j.end() && it->is_boolean()) ignoreTimeScale = it->get<bool>();
    if (auto it = j.find("ease"); it != j.end())
        ease = static_cast<EaseType>(NumberOrName(*it, kEaseNames, static_cast<int>(ease)));
    if (auto it = j.find("loopType"); it != j.end())
        loopType = static_cast<LoopType>(NumberOrName(*it, kLoopNames, static_cast<int>(loopType)));
    if (auto it = j.find("loops"); it != j.end() && it->is_number_integer()) loops = it->get<int>();
    if (auto it = j.find("autoPlay"); it != j.end() && it->is_boolean()) autoPlay = it->get<bool>();
}

}  // namespace engine::tween

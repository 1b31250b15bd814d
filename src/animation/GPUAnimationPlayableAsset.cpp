/*
 * Places baked animation frames from timeline time. The asset reads authored data and builds a
 * behaviour for a graph, and the behaviour then drives an AnimationPlayer from the graph's
 * callbacks. OnBehaviourPlay joins the player's `animBehaviour` list and loads the record
 * ProcessFrame needs; OnBehaviourPause leaves the list and empties the slot the clip held.
 * Behaviours on one player change each other's `pass` and `data` through that list.
 */
#include "animation/GPUAnimationPlayableAsset.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "animation/AnimationPlayer.h"
#include "animation/GPUSkinnedAnimationRenderer.h"
#include "engine/TemplateFields.h"

using vaskor::animation::ClipRecord;
using vaskor::animation::GPUSkinnedAnimationMetadata;

int32_t GPUAnimationBehaviour::GPUSkipFrameNumber = 0;

void GPUAnimationBehaviour::OnGraphStart(engine::Playable&) {
    // Two timelines on one unit share the flag: the first to stop clears it.
    if (auto* p = AnimationPlayer.get()) p->timelineMode = true;
}

void GPUAnimationBehaviour::OnGraphStop(engine::Playable&) {
    if (auto* p = AnimationPlayer.get()) p->timelineMode = false;
}

void GPUAnimationBehaviour::OnBehaviourPlay(engine::Playable&, const engine::FrameData&) {
    auto* p = AnimationPlayer.get();
    if (!p) return;
    auto& list = p->animBehaviour;
    // Makes room before joining, so a list of two holds at most two afterwards. The clip pushed
    // out loses its record, which makes its later ProcessFrame calls return early.
    if (list.size() > 1) {
        list.front()->data = nullptr;
        list.erase(list.begin());
    }
    std::shared_ptr<GPUAnimationBehaviour> self = shared_from_this();
    // A clip that plays again while still listed must not be entered twice, or it would become its
    // own predecessor below.
    if (std::find(list.begin(), list.end(), self) == list.end()) list.push_back(self);
    if (list.size() > 1) {
        list.front()->pass = 1;
        p->SetPreMetaData(list.front()->data);
    }
    ClipRecord r = p->InitAnimMetaDataByAliasName_Timeline(AnimationName, IsLoop);
    data = dynamic_cast<const GPUSkinnedAnimationMetadata*>(r.get()) ? r : nullptr;
    pass = 0;
}

void GPUAnimationBehaviour::OnBehaviourPause(engine::Playable&, const engine::FrameData&) {
    auto* p = AnimationPlayer.get();
    if (!p) return;
    auto& list = p->animBehaviour;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& b) { return b.get() == this; });
    // A clip already pushed out stops here, so it can't empty a slot that now belongs to another
    // clip.
    if (it == list.end()) return;
    data = nullptr;
    if (pass == 1) p->SetPreMetaData(nullptr);
    else if (pass == 0) p->SetCurrMetaData(nullptr);
    list.erase(it);
}

void GPUAnimationBehaviour::ProcessFrame(engine::Playable& playable, const engine::FrameData& info, engine::Object*) {
    if (GPUSkipFrameNumber > 0) {
        // With GPUSkipFrameNumber 2, a working call sets the counter to 2 and the next two calls
        // only count it down, so calls 1, 4 and 7 do the work.
        if (curSkipFrame > 0) {
            --curSkipFrame;
            return;
        }
        curSkipFrame = GPUSkipFrameNumber;
    }
    auto* p = AnimationPlayer.get();
    if (!p || !data) return;
    // Clip records are downloaded content: a clip without frames or frame
    // step has no frame to show (and would divide by zero).
    if (data->FrameStep <= 0 || data->TotalFrame <= 0) return;
    timer = playable.GetTime();
    const double whole = std::floor(timer / data->FrameStep);
    // An infinite or NaN result ends here; the clamp then keeps the value in range, because
    // converting an out-of-range double to int32_t is undefined.
    if (!std::isfinite(whole)) return;
    frame = targetFrame = static_cast<int32_t>(std::clamp(whole, -2147483648.0, 2147483647.0));
    if (pass == 0) p->SetCurrentAnimWeight(info.effectiveWeight);
    // 64-bit arithmetic keeps the offsets from overflowing. With frame 12, freeFrame 5, startFrame
    // 3 and TotalFrame 8, `waited` is 7 and `target` is 10, which a looping clip wraps to 2.
    const int64_t waited = static_cast<int64_t>(frame) - freeFrame;
    if (waited < 0) return;  // still in the clip's waiting time
    int64_t target = waited + startFrame;
    if (target >= data->TotalFrame) {
        if (!IsLoop) {
            execute = false;
            return;
        }
        target %= data->TotalFrame;
    }
    if (target < 0) return;  // a negative start offset before the animation
    targetFrame = static_cast<int32_t>(target);
    execute = true;
    if (pass == 1) p->PlayPreFrame_Timeline(targetFrame);
    else if (pass == 0) p->PlayCurrFrame_Timeline(targetFrame);
}

std::shared_ptr<engine::PlayableBehaviour> GPUAnimationPlayableAsset::CreateBehaviour(engine::PlayableGraph& graph,
                                                                                      engine::GameObject*) {
    auto b = std::make_shared<GPUAnimationBehaviour>();
    // The player is resolved through the graph's own resolver. The other values are copied, so
    // later changes to the asset don't reach this behaviour.
    b->AnimationPlayer = AnimationPlayer.ResolveAs<vaskor::animation::AnimationPlayer>(graph.GetResolver());
    b->AnimationName = AnimationName;
    b->IsLoop = IsLoop;
    b->startFrame = startFrame;
    b->freeFrame = freeFrame;
    return b;
}

// Absent keys keep their values. The first value of a wrong type sets `error` and returns false,
// while fields read before it stay changed.
bool GPUAnimationPlayableAsset::ApplyData(const nlohmann::json& d, const engine::TemplateScope& scope,
                                          std::string& error) {
    if (auto r = d.find("AnimationPlayer"); r != d.end() && !AnimationPlayer.Read(*r, scope, error)) return false;
    if (auto n = d.find("AnimationName"); n != d.end()) {
        if (!n->is_string()) return error = "\"AnimationName\" is not a text", false;
        AnimationName = n->get<std::string>();
    }
    if (auto l = d.find("IsLoop"); l != d.end()) {
        if (!l->is_boolean()) return error = "\"IsLoop\" is not a flag", false;
        IsLoop = l->get<bool>();
    }
    for (auto [key, out] : {std::pair{"startFrame", &startFrame}, std::pair{"freeFrame", &freeFrame}})
        if (d.contains(key) && !engine::fields::ReadInt(d, key, *out))
            return error = std::string("\"") + key + "\" is not a 32-bit whole number", false;
    return true;
}

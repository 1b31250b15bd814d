/*
 * Turns elapsed fixed time into frame numbers of a baked clip and pushes them to a renderer.
 * Template data fills the fields; Awake then finds the renderer, takes or builds the alias map,
 * prepares the attach nodes and starts the first clip. Both Play forms and PlayFrame go through
 * StartClip, which records the outgoing clip, fetches the new one and sizes the fade. From then on
 * StepClock moves CurrentFrame, while BlendStep and SyncAttach bring the fading clip and the
 * attach nodes along. The timeline calls bypass that clock and hand frames to the renderer
 * directly. Alias maps and the skip count are static, so a change to them reaches beyond one
 * player.
 */
#include "animation/AnimationPlayer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "animation/GPUSkinnedAnimationRenderer.h"
#include "core/Log.h"
#include "core/Matrix4x4Expansion.h"
#include "engine/AssetBundle.h"
#include "engine/AssetDecoder.h"
#include "engine/Console.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/lua/Lua.h"

namespace vaskor::animation {

using core::Log;

// Keyed by Identity; each value maps alias to clip name. Players hold their map through a
// shared_ptr as well, so erasing an entry here does not pull it away from a player already using
// it.
std::unordered_map<std::string, std::shared_ptr<AnimationPlayer::AliasMapType>> AnimationPlayer::AnimationAliasMap;
const engine::Bounds AnimationPlayer::ZeroBounds{};
// 0 lets every fixed step run; with 2, one step runs and the next two only save up their time.
int32_t AnimationPlayer::GPUSkipFrameNumber = 0;

// Players that are already awake keep their own mAliasMap; only later lookups by Identity start
// from nothing.
void AnimationPlayer::ResetSharedState() {
    AnimationAliasMap.clear();
    GPUSkipFrameNumber = 0;
}

namespace {

// Rounds toward negative infinity, so -0.5 gives -1 where a plain cast would give 0. The result
// must fit an int, otherwise the cast is undefined; StepClock checks the size of its quotient for
// that reason.
int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }

// Below this many frames a step, the clock's float arithmetic is exact
// enough; above it the step is reduced in double precision.
constexpr float kExactSteps = 65536;

// The script form of an end callback: calls fn(table) and is done only when
// the function answers the boolean true. The references are released when
// the callback is done, or with the last copy of the callback (a replaced
// or destroyed player drops its copy).
class ScriptEndCallback {
public:
    ScriptEndCallback(engine::lua::LuaFunction fn, engine::lua::LuaTable table)
        : fn_(std::move(fn)), table_(std::move(table)) {}
    // Play's wrapper may already have released a finished callback, so Release can run twice on
    // one object and both Dispose calls have to tolerate that.
    ~ScriptEndCallback() { Release(); }

    bool Call() {
        // A dead function can never answer, so it counts as done and the player drops it instead
        // of retrying at each clip end.
        if (!fn_.IsAlive()) return true;
        lua_State* L = fn_.state();
        bool done = false;
        {
            // The guard's scope ends after the answer has been read from the top of the stack;
            // reading it outside this block would look at a stack the guard has already dealt
            // with.
            engine::lua::StackGuard guard(L);
            fn_.Push(L);
            table_.Push(L);  // nil when absent
            try {
                engine::lua::ProtectedCall(L, 1, 1);
                // Only a real boolean counts: a script that returns 1 or a string is treated as
                // not done.
                done = lua_type(L, -1) == LUA_TBOOLEAN && lua_toboolean(L, -1);
            } catch (const engine::lua::LuaException& e) {
                // A script error is logged and leaves done false, so a looping clip keeps the
                // callback and calls it again at its next end.
                engine::Debug::LogException(e);
            }
        }
        return done;
    }
    void Release() {
        fn_.Dispose();
        table_.Dispose();
    }

private:
    engine::lua::LuaFunction fn_;
    engine::lua::LuaTable table_;
};

}  // namespace

// Clearing a vector keeps its capacity, so fades of up to 16 frames refill the list without
// allocating.
AnimationPlayer::AnimationPlayer() { blendWeightList.reserve(16); }

AnimationPlayer::~AnimationPlayer() = default;

std::string AnimationPlayer::ObjectName() const { return gameObject() ? gameObject()->name() : name(); }

// For operations that cannot go on without a renderer and should say so in the log. Callers that
// treat a missing renderer as normal test the reference themselves and stay silent.
bool AnimationPlayer::CheckRenderer() const {
    if (AnimationRenderer) return true;
    Log::e("{0} 渲染器为空！", ObjectName());
    return false;
}

// Each field is taken only when present with the expected JSON type; otherwise it keeps its
// current value. Nothing is looked up in the object hierarchy here: the renderer path is only
// stored, and Awake resolves it.
void AnimationPlayer::ApplyTemplateData(const nlohmann::json& f) {
    auto str = [&](const char* k, std::string& out) {
        if (auto it = f.find(k); it != f.end() && it->is_string()) out = it->get<std::string>();
    };
    str("Identity", Identity);
    if (auto it = f.find("AnimationType"); it != f.end() && it->is_number_integer()) {
        const int v = it->get<int>();
        // The range check keeps the enum to its three declared values; a 7 in the data leaves the
        // type as it was.
        if (v >= 0 && v <= 2) AnimationType = static_cast<EAnimationType>(v);
    }
    if (auto it = f.find("AnimationAlias"); it != f.end() && it->is_array()) {
        // A given array replaces the whole list. Entries that are not objects are dropped, and an
        // entry without a Name stays in the list but ResolveAlias later reports it as not found.
        AnimationAlias.clear();
        for (auto& a : *it) {
            if (!a.is_object()) continue;
            Alias al;
            if (auto n = a.find("AliasName"); n != a.end() && n->is_string()) al.AliasName = n->get<std::string>();
            if (auto n = a.find("Name"); n != a.end() && n->is_string()) al.Name = n->get<std::string>();
            AnimationAlias.push_back(std::move(al));
        }
    }
    // Shared by both manifests; the asset type comes from the shared_ptr passed in. A missing key
    // or empty path leaves the field alone, while a path that cannot be resolved to that type is
    // logged and sets the field to null.
    auto asset = [&](const char* k, auto& out) {
        using T = typename std::decay_t<decltype(out)>::element_type;
        auto it = f.find(k);
        if (it == f.end()) return;
        const std::string path = engine::decode::AssetRef(*it);
        if (path.empty()) return;
        auto* o = dynamic_cast<T*>(engine::AssetBundle::LoadFromLoadedBundles(path, engine::Type::Of<T>()));
        if (!o) Log::e("{0}: {1} {2} is not loaded", ObjectName(), k, path);
        out = o ? engine::Share(o) : nullptr;
    };
    asset("AttachManifest", AttachManifestAsset);
    asset("AnimationBoundsManifest", AnimationBoundsManifestAsset);
    if (auto it = f.find("AnimationRenderer"); it != f.end() && it->is_string()) {
        rendererPath_ = it->get<std::string>();
        // An empty path is meaningful (the renderer sits on this object), so a separate flag
        // records that the key was given at all.
        hasRendererPath_ = true;
    }
    if (auto it = f.find("blendTime"); it != f.end() && it->is_number()) blendTime = it->get<float>();
    if (auto it = f.find("activeBlend"); it != f.end() && it->is_boolean()) activeBlend = it->get<bool>();
}

// --- waking

void AnimationPlayer::BuildAliasMap() {
    auto map = std::make_shared<AliasMapType>();
    map->reserve(AnimationAlias.size());
    for (const auto& a : AnimationAlias) map->emplace(a.AliasName, a.Name);  // first of a name wins
    // The shared table and this player both keep the map. Assigning through the key replaces any
    // earlier entry for the same Identity.
    AnimationAliasMap[Identity] = map;
    mAliasMap = std::move(map);
}

// The order matters: the closing Play needs the alias map for its lookup, an initialised renderer,
// filled attach nodes and an initialised bounds manifest. An empty Identity or a missing renderer
// ends the method early, and then no clip starts.
void AnimationPlayer::Awake() {
    if (hasRendererPath_ && !AnimationRenderer) {
        engine::Transform* t = rendererPath_.empty() ? transform() : transform()->Find(rendererPath_);
        if (t) AnimationRenderer = engine::Ref<AnimationRendererBase>(t->gameObject()->GetComponent<AnimationRendererBase>());
    }
    const std::string objName = ObjectName();
    if (Identity.empty()) {
        Log::e("{0} 标识符为空, 如果是输出GPU动画操作，无视此错误!", objName);
        return;
    }
    auto it = AnimationAliasMap.find(Identity);
    // The shared map is reused when it holds as many entries as this player's alias list.
    // Otherwise it is dropped and rebuilt from this player's list.
    if (it == AnimationAliasMap.end() || !it->second || it->second->size() != AnimationAlias.size()) {
        if (it != AnimationAliasMap.end()) AnimationAliasMap.erase(it);
        BuildAliasMap();
    } else {
        mAliasMap = it->second;
    }
    AnimationRendererBase* renderer = AnimationRenderer.get();
    if (!renderer) {
        Log::e("{0} 渲染器为空!", objName);
        return;
    }
    renderer->Init(Identity, gameObject()->GetInstanceID());
    // Init comes before Ordered and before the Find calls made by ReResolveAttach, which also
    // checks that the manifest's map was built.
    if (AttachManifestAsset) {
        AttachManifestAsset->Init();
        for (const auto& [aliasName, rec] : AttachManifestAsset->Ordered()) {
            // The first record of an alias name keeps its node; later ones are logged and skipped.
            if (mAttach.count(aliasName)) {
                engine::Debug::LogError(Identity + " 重复的挂载点别名 " + aliasName);
                continue;
            }
            // The animator-driven kind looks for its attach point by Name, the other kinds by
            // AliasName. Find takes this as a path below the renderer's transform.
            const std::string& path = isNativeSkinned() ? rec->AttachAlias.Name : rec->AttachAlias.AliasName;
            engine::Transform* node = renderer->transform()->Find(path);
            if (!node) {
                // Without a matching child, an empty object is created under the renderer with
                // neutral local values, so the alias still has a node that objects can be attached
                // to.
                engine::GameObject* go = engine::GameObject::Create(aliasName);
                node = go->transform();
                node->SetParent(renderer->transform(), false);
                node->SetLocalPosition({0, 0, 0});
                node->SetLocalScale(engine::Vector3::one());
                node->SetLocalRotation(engine::Quaternion::identity());
            }
            mAttach.emplace(aliasName, AttachNode(rec->AttachAlias, node));
        }
    }
    if (!AnimationBoundsManifestAsset)
        Log::e("{0} AnimationBoundsManifest 为空!", objName);
    else
        AnimationBoundsManifestAsset->Init();
    // The explicit AnimationCallback{} selects the native overload. The first alias in the list
    // thus acts as the looping default clip.
    if (!AnimationAlias.empty()) Play(AnimationAlias.front().AliasName, true, false, AnimationCallback{}, 0.1f, {});
}

// Does nothing while the shared map has as many entries as the alias list. After a rebuild the
// renderer is initialised again with the same Identity and instance id that Awake passes.
void AnimationPlayer::SyncInspecterSerializedData() {
    auto it = AnimationAliasMap.find(Identity);
    if (it != AnimationAliasMap.end() && it->second && it->second->size() == AnimationAlias.size()) return;
    if (it != AnimationAliasMap.end()) AnimationAliasMap.erase(it);
    BuildAliasMap();
    if (AnimationRendererBase* r = AnimationRenderer.get()) r->Init(Identity, gameObject()->GetInstanceID());
    engine::Debug::Log(engine::FormatV("{0};count:{1}", Identity, mAliasMap->size()));
}

void AnimationPlayer::OnDestroy() {
    mCallback = nullptr;  // releases a script callback that never finished
    mCallbackParams.clear();
    if (AnimationRendererBase* r = AnimationRenderer.get()) r->Release();
}

// --- starting a clip

std::string AnimationPlayer::ResolveAlias(const std::string& alias) const {
    if (mAliasMap) {
        auto it = mAliasMap->find(alias);
        // An alias mapped to an empty clip name is reported like an unknown one, because callers
        // take the empty string as their only sign of failure.
        if (it != mAliasMap->end() && !it->second.empty()) return it->second;
    }
    Log::f("{0} alias {1} 未找到！", ObjectName(), alias);
    return {};
}

// The last frame depends on direction: in a 30-frame clip it is 29 forwards and 0 in reverse.
// Without a clip the answer is false, so StartClip tests the record before asking.
bool AnimationPlayer::OnLastFrame() const {
    if (!mCurrentAnimationMetadata) return false;
    return mReverse ? CurrentFrame == 0 : CurrentFrame == mCurrentAnimationMetadata->TotalFrame - 1;
}

void AnimationPlayer::Play(const std::string& alias, bool loop, bool reverse, engine::lua::LuaFunction fn,
                           engine::lua::LuaTable table, float blend) {
    AnimationCallback cb;
    if (fn.IsAlive()) {
        // std::function must be copyable and StepClock copies the callback before calling it, so
        // the copies share one holder. That way the references are released once for all of them.
        auto holder = std::make_shared<ScriptEndCallback>(std::move(fn), std::move(table));
        cb = [holder](std::vector<int32_t>) {
            const bool done = holder->Call();
            if (done) holder->Release();
            return done;
        };
    }
    StartClip(alias, loop, reverse, -1, {}, std::move(cb), 0.0f, blend);
}

void AnimationPlayer::Play(const std::string& alias, bool loop, bool reverse, AnimationCallback callback,
                           float blend, std::vector<int32_t> params) {
    StartClip(alias, loop, reverse, -1, std::move(params), std::move(callback), 0.0f, blend);
}

// A clock of -1 freezes the frame, since StepClock returns while mTimer is negative; the next Play
// sets it back to 0. A negative frame is replaced by StartClip, which shows frame 0 here because
// the direction is forward.
void AnimationPlayer::PlayFrame(const std::string& alias, int32_t frame) {
    StartClip(alias, false, false, frame, {}, AnimationCallback{}, -1.0f, 0.1f);
}

// Must run before StartClip overwrites the record, CurrentFrame and mReverse, since these describe
// the outgoing clip. Without a fade the earlier values stay as they are.
void AnimationPlayer::SetPreFrameData(bool startBlendFlag) {
    if (!startBlendFlag) return;
    mPreAnimationMetadata = mCurrentAnimationMetadata;
    PreFrame = static_cast<float>(CurrentFrame);
    mPreReverse = mReverse;
}

// Common path of every play. Failures up to the fetch of the record return before name, loop flag,
// direction or callback change, so those still describe the previous play.
void AnimationPlayer::StartClip(const std::string& alias, bool loop, bool reverse, int32_t startFrame,
                                std::vector<int32_t> params, AnimationCallback callback, float clock, float blend) {
    if (!CheckRenderer()) return;
    AnimationRendererBase& r = *AnimationRenderer.get();
    const std::string clip = ResolveAlias(alias);
    if (clip.empty()) return;
    if (mCurrentAnimationMetadata && !OnLastFrame()) startBlend = true;
    SetPreFrameData(startBlend);
    mCurrentAnimationMetadata = r.PlayAnimation(clip, startBlend);
    // When the renderer returns no record the player is left without a clip, and StepClock stands
    // still until another play succeeds.
    if (!mCurrentAnimationMetadata) return;
    if (!mCurrentAnimationMetadata->Playable()) {
        // The clock divides by the frame step and wraps by the frame count.
        Log::e("{0} clip {1} has no frames or no frame step; it cannot play", ObjectName(), clip);
        mCurrentAnimationMetadata = nullptr;
        return;
    }
    if (AnimationBoundsManifestAsset) {
        if (const auto* b = AnimationBoundsManifestAsset->Find(mCurrentAnimationMetadata->AnimationName))
            r._currAnimBounds = b->ModelBounds;
    }
    const int32_t total = mCurrentAnimationMetadata->TotalFrame;
    // Any negative start frame means the beginning in the chosen direction: for 30 frames, 0
    // forwards and 29 in reverse.
    if (startFrame < 0) startFrame = reverse ? total - 1 : 0;
    CurrentName = alias;
    mLoop = loop;
    mReverse = reverse;
    CurrentFrame = startFrame;
    mCallback = std::move(callback);  // a replaced script callback lets go of its references here
    mCallbackParams = std::move(params);
    mTimer = clock;
    if (!activeBlend) startBlend = false;
    // Needs PreFrame, both records and the new CurrentFrame, so it can only run after all of them
    // are set.
    if (startBlend) ComputeBlendLength(blend);
    ReResolveAttach();
    r.PlayAnimationFrame(CurrentFrame);
    // Full weight is the default; BlendStep directly afterwards replaces it with the first fade
    // weight when a fade is running. Swapping the two calls would cancel the fade.
    r.SetCurrentAnimtionWeight(1.0f);
    BlendStep();
    SyncAttach(CurrentFrame);
}

// Sets the fade length in frames of the new clip and fills one weight for each. Example: t 0.5,
// both frame steps 0.125, both clips 20 frames, PreFrame 5, CurrentFrame 0. The time asks for 4
// frames and 14 and 20 are left, so the fade takes 4 frames with weights 0.25, 0.5, 0.75 and 1.
void AnimationPlayer::ComputeBlendLength(float t) {
    const AnimationMetadataBase* P = mPreAnimationMetadata.get();
    const AnimationMetadataBase* C = mCurrentAnimationMetadata.get();
    // An unplayable previous record means no fade, which also keeps its frame step out of the
    // divisions below.
    if (!P || !C || !P->Playable()) {
        blendFrameCount = 0;
        return;
    }
    const int preN = FloorToInt(t / P->FrameStep);
    const int curN = FloorToInt(t / C->FrameStep);
    const int preLeft = FloorToInt(static_cast<float>(P->TotalFrame) - PreFrame - 1.0f);
    const int curLeft = C->TotalFrame - CurrentFrame;
    const bool preOk = preLeft >= preN, curOk = curLeft >= curN;
    if (preOk && curOk) {
        blendFrameCount = curN;
    } else {
        // At least one clip is too short for the full time, so the fade shrinks. With PreFrame 17
        // in the example above, 2 frames are left, worth 0.25; that is below t, so the fade takes
        // 0.25 / 0.125 = 2 frames with weights 0.5 and 1.
        const float preTime = P->FrameStep * static_cast<float>(preLeft);
        const float curTime = C->FrameStep * static_cast<float>(curLeft);
        float taken;
        if (preOk != curOk)
            taken = preTime < t ? preTime : curTime;
        else
            taken = std::min(preTime, curTime);
        blendFrameCount = FloorToInt(taken / C->FrameStep);
    }
    const int n = blendFrameCount;
    if (n > 0) {
        blendWeightList.clear();
        for (int i = 1; i < n; ++i) blendWeightList.push_back((1.0f / static_cast<float>(n)) * static_cast<float>(i));
        // The final weight is written as exactly 1, because n times the rounded 1/n need not reach
        // it. When n is 0 old weights may remain in the list, but BlendStep checks blendFrameCount
        // before it touches them.
        blendWeightList.push_back(1.0f);
    }
}

// Plays one frame of the fade. StartClip calls it once for the opening frame and StepClock once
// per frame change, so a step that jumps several frames still uses up only one weight.
void AnimationPlayer::BlendStep() {
    if (!startBlend || blendFrameCount <= 0) return;
    AnimationRendererBase* r = AnimationRenderer.get();
    if (!r || !mPreAnimationMetadata || !mCurrentAnimationMetadata) return;
    if (!blendWeightList.empty()) {
        r->SetCurrentAnimtionWeight(blendWeightList.front());
        blendWeightList.erase(blendWeightList.begin());
    }
    // Converts one frame of the new clip into frames of the old one so both run at their own pace:
    // steps of 0.1 and 0.05 move the old clip by 2 frames. PreFrame is a float so that fractions
    // add up between calls.
    const float move = mCurrentAnimationMetadata->FrameStep / mPreAnimationMetadata->FrameStep;
    PreFrame += mPreReverse ? -move : move;
    // A reverse fade can run below frame 0: the frame shown stays in the clip.
    const int shown = std::clamp(FloorToInt(PreFrame), 0, std::max(mPreAnimationMetadata->TotalFrame - 1, 0));
    r->PlayBlendAnimationFrame(shown);
    --blendFrameCount;
}

// --- clock

void AnimationPlayer::FixedUpdate() { StepClock(engine::Time::fixedDeltaTime()); }

// Order of work: skip counting, reasons to stand still, time to whole frames, new frame, drawing,
// callback, attach nodes. Time short of a whole frame stays in mTimer for the next step.
void AnimationPlayer::StepClock(float dt) {
    if (GPUSkipFrameNumber > 0) {
        // With GPUSkipFrameNumber 2 a running step sets the counter to 2, the next two steps save
        // their time, and the fourth advances by three steps' worth.
        if (curSkipFrame > 0) {
            --curSkipFrame;
            fixDeltaTime += dt;
            return;
        }
        curSkipFrame = GPUSkipFrameNumber;
    }
    AnimationRendererBase* r = AnimationRenderer.get();
    if (timelineMode || !r) return;
    if ((!r->IsInstanced() && !r->Visible()) || isNativeSkinned()) return;
    const AnimationMetadataBase* c = mCurrentAnimationMetadata.get();
    if (!c || mTimer < 0 || mPause || (!mLoop && OnLastFrame())) return;
    if (!c->Playable()) return;  // a record set by a timeline may not be
    // Kept because the float sum on the next line may overflow to infinity; the double branch
    // recomputes it from this value.
    const float before = mTimer;
    mTimer += (fixDeltaTime + dt) * mSpeed;
    const float passed = fixDeltaTime + dt;
    fixDeltaTime = 0;
    if (mTimer < c->FrameStep) return;
    const int total = c->TotalFrame;
    int steps;
    // A float has 24 significant bits, so a quotient below 65536 (2 to the 16th) still leaves at
    // least 8 bits for the part of a frame. Example: a timer of 0.625 with frame step 0.25 gives 2
    // steps and leaves 0.125.
    if (std::isfinite(mTimer) && mTimer / c->FrameStep < kExactSteps) {
        steps = FloorToInt(mTimer / c->FrameStep);
        mTimer -= c->FrameStep * static_cast<float>(steps);
    } else {
        // A huge speed: in float the step count would not fit an int (or the
        // sum would overflow) and the remainder would lose every digit. In
        // double the sum of floats is exact enough, and only the step count
        // modulo the clip (looping) or up to its end matters.
        const double timer = static_cast<double>(before) + static_cast<double>(passed) * static_cast<double>(mSpeed);
        const double frameStep = c->FrameStep;
        const double all = std::floor(timer / frameStep);
        steps = mLoop ? static_cast<int>(std::fmod(all, static_cast<double>(total)))
                      : total;  // more than the clip: clamped to its end below
        mTimer = static_cast<float>(std::fmod(timer, frameStep));
        // Narrowing to float can round the remainder up to the frame step itself, which would
        // break the rule that less than one frame is left over. Writing the test as a negation
        // also catches NaN.
        if (!(mTimer >= 0 && mTimer < c->FrameStep)) mTimer = 0;
    }
    int next;
    if (mLoop) {
        if (!mReverse) {
            // The sum is widened to 64 bits before the modulo so that a large step count cannot
            // overflow an int.
            next = static_cast<int>((static_cast<int64_t>(CurrentFrame) + steps) % total);
        } else {
            next = static_cast<int>((static_cast<int64_t>(CurrentFrame) - steps) % total);
            // The remainder in C++ takes the sign of the dividend: from frame 1 back 3 in a
            // 10-frame clip gives -2, which becomes frame 8.
            if (next < 0) next += total;
        }
    } else {
        next = mReverse ? std::max(CurrentFrame - steps, 0)
                        : static_cast<int>(std::min<int64_t>(static_cast<int64_t>(CurrentFrame) + steps, total - 1));
    }
    // A loop that advances by exact multiples of its length lands on the same frame, so nothing is
    // redrawn, no weight is used up and no callback runs.
    if (next == CurrentFrame) return;
    CurrentFrame = next;
    r->PlayAnimationFrame(CurrentFrame);
    r->SetCurrentAnimtionWeight(1.0f);
    BlendStep();
    // Only the frame landed on counts. A looping 10-frame clip going from 8 by 3 steps arrives at
    // 1 and does not call back in that round.
    const bool atEnd = mReverse ? CurrentFrame == 0 : CurrentFrame == total - 1;
    if (atEnd && mCallback) {
        // The callback may start another clip, and StartClip then overwrites mCallback; running a
        // local copy keeps the function object alive until it returns.
        AnimationCallback cb = mCallback;
        std::vector<int32_t> params = mCallbackParams;
        // Cleared before the call, so a non-looping play calls back at most once whatever the
        // answer, and a callback set by a play started inside is not wiped at this point.
        if (!mLoop) {
            mCallback = nullptr;
            mCallbackParams.clear();
        }
        if (cb(std::move(params))) {
            mCallback = nullptr;
            mCallbackParams.clear();
        }
    }
    // Reads the member rather than next, because the callback may have started a new clip at a
    // different frame.
    SyncAttach(CurrentFrame);
}

// --- attach points

void AnimationPlayer::ReResolveAttach() {
    if (isNativeSkinned() || !AttachManifestAsset) return;
    const std::string objName = ObjectName();
    for (auto& [aliasName, node] : mAttach) {
        node.CurrentAttachMetadata = nullptr;
        if (!AttachManifestAsset->MapBuilt()) {
            Log::e("{0} attachMetadataDict 为空!", objName);
            continue;
        }
        const AttachMetadata* rec = AttachManifestAsset->Find(aliasName);
        if (!rec) {
            Log::e("{0} alias name {1} 未找到 ", objName, aliasName);
            continue;
        }
        if (!rec->MapBuilt()) {
            Log::e("{0} animationMetadatDict 为空!", objName);
            continue;
        }
        const std::string& clip = mCurrentAnimationMetadata ? mCurrentAnimationMetadata->AnimationName : CurrentName;
        const AttachAnimationMetadata* per = rec->Find(clip);
        if (!per) {
            Log::e("{0} 动画 {1} 未找到", objName, clip);
            continue;
        }
        node.CurrentAttachMetadata = per;
    }
}

void AnimationPlayer::SyncAttach(int32_t frame) {
    if (isNativeSkinned() || !AttachManifestAsset) return;
    // One call to ReResolveAttach covers all nodes, so a second one in the same pass would only
    // repeat the lookups and their log lines. It changes values but not the map's keys, so calling
    // it inside this loop leaves the iteration valid.
    bool resolved = false;
    for (auto& [aliasName, node] : mAttach) {
        // Under a timeline, a node with no children carries nothing that needs to be moved.
        if (timelineMode && node.Node() && node.Node()->childCount() == 0) continue;
        if (!node.CurrentAttachMetadata && !resolved) {
            ReResolveAttach();
            resolved = true;
        }
        node.Sync(frame);
    }
}

void AnimationPlayer::Attach(const std::string& alias, engine::GameObject* obj) {
    const std::string objName = ObjectName();
    if (!obj) {
        Log::e("{0} 挂在物体为空!", objName);
        return;
    }
    if (!AttachManifestAsset) {
        Log::e("{0} AttachManifest 为空!", objName);
        return;
    }
    auto it = mAttach.find(alias);
    if (it == mAttach.end()) {
        Log::e("{0} 挂载点 {1} 未找到!", objName, alias);
        return;
    }
    it->second.Attach(obj);
}

void AnimationPlayer::Detach(const std::string& alias, engine::GameObject* obj) {
    const std::string objName = ObjectName();
    if (!obj) {
        Log::e("{0} 挂载物为空!", objName);
        return;
    }
    auto it = mAttach.find(alias);
    if (it == mAttach.end()) {
        Log::e("{0} 挂载点 {1} 未找到!", objName, alias);
        return;
    }
    it->second.Detach(obj);
}

// Gives the node's world position and rotation. Both outputs are set to the origin and identity
// first, so a caller has defined values even when the alias is unknown.
void AnimationPlayer::GetAttachPosition(const std::string& alias, engine::Vector3& position,
                                        engine::Quaternion& rotation) {
    position = {0, 0, 0};
    rotation = engine::Quaternion::identity();
    auto it = mAttach.find(alias);
    if (it == mAttach.end() || !it->second.Node()) {
        Log::e("{0} 挂载点 {1} 未找到!", ObjectName(), alias);
        return;
    }
    const engine::Matrix4x4 m = it->second.Node()->localToWorldMatrix();
    position = core::Matrix4x4Expansion::GetPosition(m);
    rotation = core::Matrix4x4Expansion::GetRotation(m);
}

// --- queries

int32_t AnimationPlayer::GetFrameCount(const std::string& alias) {
    if (!CheckRenderer()) return -1;
    const std::string clip = ResolveAlias(alias);
    if (clip.empty()) return -1;
    return AnimationRenderer->GetAnimationFrameCount(clip);
}

std::vector<std::string> AnimationPlayer::GetAllAnimationName() const {
    std::vector<std::string> out;
    out.reserve(AnimationAlias.size());
    for (const auto& a : AnimationAlias) out.push_back(a.AliasName);
    return out;
}

// Bounds of the clip now set, which may come from a play or from a timeline. Missing data is
// logged and yields ZeroBounds, so callers cannot tell failure from a real zero-sized box.
engine::Bounds AnimationPlayer::GetBounds() {
    if (!AnimationBoundsManifestAsset) {
        Log::e(" AnimationBoundsManifest 为空!");
        return ZeroBounds;
    }
    if (!mCurrentAnimationMetadata) {
        Log::e("mCurrentAnimationMetadata 为空!");
        return ZeroBounds;
    }
    const auto* b = AnimationBoundsManifestAsset->Find(mCurrentAnimationMetadata->AnimationName);
    if (!b) {
        Log::e("{0} 动画 : {1} 边界信息未找到!", ObjectName(), mCurrentAnimationMetadata->AnimationName);
        return ZeroBounds;
    }
    return b->ModelBounds;
}

// Looks the alias up without starting the clip, so the current play is not disturbed.
engine::Bounds AnimationPlayer::GetBounds(const std::string& alias) {
    if (!AnimationBoundsManifestAsset) {
        Log::e("AnimationBoundsManifest 为空!");
        return ZeroBounds;
    }
    const std::string clip = ResolveAlias(alias);
    if (clip.empty()) return ZeroBounds;
    const auto* b = AnimationBoundsManifestAsset->Find(clip);
    if (!b) {
        Log::e("{0} 动画 : {1} 边界信息未找到!", ObjectName(), clip);
        return ZeroBounds;
    }
    return b->ModelBounds;
}

// --- forwarding to the renderer

void AnimationPlayer::SetPlaySpeed(float speed) {
    // NaN or infinity would reach StepClock's conversion of a step count to int, which is
    // undefined for NaN. The flag is never reset, so a script repeating the mistake logs once per
    // player.
    if (!std::isfinite(speed)) {
        if (!warnedSpeed_) Log::e("{0} play speed {1} refused; it stays {2}", ObjectName(), speed, mSpeed);
        warnedSpeed_ = true;
        return;
    }
    mSpeed = speed;
    if (AnimationRendererBase* r = AnimationRenderer.get()) r->SetPlaySpeed(speed);
}

void AnimationPlayer::SetVisible(bool visible) {
    if (CheckRenderer()) AnimationRenderer->ForceVisible = visible;
}

// Each use defines two overloads, one by property id and one by name, both passing share on
// unchanged. The type given must match the header's declaration exactly, which is why the matrix
// is listed as a const reference.
#define VASKOR_FORWARD_SET(Name, Type)                                                          \
    void AnimationPlayer::Name(int id, Type v, bool share) {                                   \
        if (CheckRenderer()) AnimationRenderer->Name(id, v, share);                            \
    }                                                                                          \
    void AnimationPlayer::Name(std::string_view n, Type v, bool share) {                       \
        if (CheckRenderer()) AnimationRenderer->Name(n, v, share);                             \
    }
VASKOR_FORWARD_SET(SetColor, engine::Color)
VASKOR_FORWARD_SET(SetFloat, float)
VASKOR_FORWARD_SET(SetMatrix, const engine::Matrix4x4&)
VASKOR_FORWARD_SET(SetTexture, engine::Texture2D*)
VASKOR_FORWARD_SET(SetVector, engine::Vector4)
#undef VASKOR_FORWARD_SET

void AnimationPlayer::UpdateMaterialProperties() {
    if (AnimationRendererBase* r = AnimationRenderer.get()) r->UpdateMaterialProperties();
}

// This and the next two setters exist only on the GPU skinned renderer. The cast yields null for
// another kind or a missing renderer, and the call then does nothing and logs nothing.
void AnimationPlayer::SetCurrentDissolution(float d) {
    if (auto* g = dynamic_cast<GPUSkinnedAnimationRenderer*>(AnimationRenderer.get())) g->SetCurrentDissolution(d);
}

void AnimationPlayer::SetParticleProperty(bool on, engine::Color color) {
    if (auto* g = dynamic_cast<GPUSkinnedAnimationRenderer*>(AnimationRenderer.get()))
        g->SetParticlProperty(on ? 1.0f : -1.0f, color);
}

void AnimationPlayer::SetCurrentGrayIntensity(float v) {
    if (auto* g = dynamic_cast<GPUSkinnedAnimationRenderer*>(AnimationRenderer.get())) g->SetCurrentGrayIntensity(v);
}

// --- timeline

void AnimationPlayer::PlayCurrFrame_Timeline(int32_t frame) {
    if (!CheckRenderer()) return;
    AnimationRenderer->PlayAnimationFrame_Timeline(frame);
    SyncAttach(frame);
}

void AnimationPlayer::PlayPreFrame_Timeline(int32_t frame) {
    if (AnimationRendererBase* r = AnimationRenderer.get()) r->PlayBlendAnimationFrame_Timeline(frame);
}

void AnimationPlayer::SetCurrentAnimWeight(float weight) {
    if (AnimationRendererBase* r = AnimationRenderer.get()) r->SetCurrentAnimtionWeight(weight);
}

// Goes through PlayAnimation, the same renderer call that StartClip uses, so treat it as more than
// a plain lookup. The player's own record and CurrentName stay unchanged.
ClipRecord AnimationPlayer::GetAnimMetaDataByAliasName_Timeline(const std::string& alias) {
    if (!CheckRenderer()) return nullptr;
    const std::string clip = ResolveAlias(alias);
    if (clip.empty()) return nullptr;
    return AnimationRenderer->PlayAnimation(clip, false);
}

// Makes the fetched record the player's current one and points the attach nodes at it. On failure
// the earlier record and name are kept.
ClipRecord AnimationPlayer::InitAnimMetaDataByAliasName_Timeline(const std::string& alias, bool) {
    ClipRecord r = GetAnimMetaDataByAliasName_Timeline(alias);
    if (!r) return nullptr;
    mCurrentAnimationMetadata = r;
    CurrentName = alias;
    ReResolveAttach();
    return r;
}

// Player and renderer each hold the previous record, so both are set together; without a renderer
// only the player's copy changes.
void AnimationPlayer::SetPreMetaData(ClipRecord record) {
    mPreAnimationMetadata = record;
    if (AnimationRendererBase* r = AnimationRenderer.get()) r->SetPreAnimMetaData_Timeline(record);
}

// The record is stored without a Playable check, which is why StepClock tests it again before
// dividing by its frame step.
void AnimationPlayer::SetCurrMetaData(ClipRecord record) {
    mCurrentAnimationMetadata = record;
    if (AnimationRendererBase* r = AnimationRenderer.get()) r->SetCurrAnimMetaData_Timeline(record);
}

}  // namespace vaskor::animation

/*
 * Connects a model's renderers with the clip manifest of its identity and forwards material values
 * to them. SetAnimationManifest registers a manifest and Init looks one up; both go through
 * TakeManifest, which gives this object one counted reference, and ReleaseManifest gives it back
 * on destruction. Renderer paths from template data wait in rendererPaths_ until ResolveRenderers
 * turns them into references, which Renderers, Visible and the setters trigger first. All setters
 * end in SetOnRenderers, which picks the shared material or the property block.
 */
#include "animation/AnimationRendererBase.h"

#include <nlohmann/json.hpp>

#include "core/CachePool.h"
#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace vaskor::animation {

using core::Log;

namespace {

// Registry of manifests by identity, built on first use. It holds a shared_ptr of its own, so a
// manifest outlives its renderers until ReleaseManifest erases the entry; that is why renderers
// are counted separately through Reference and Release.
std::unordered_map<std::string, std::shared_ptr<AnimationManifest>>& Manifests() {
    static std::unordered_map<std::string, std::shared_ptr<AnimationManifest>> m = [] {
        std::unordered_map<std::string, std::shared_ptr<AnimationManifest>> r;
        r.reserve(40);
        return r;
    }();
    return m;
}

template <class Fn>
void ForEachRenderer(const std::optional<std::vector<engine::Ref<engine::Renderer>>>& list, Fn&& fn) {
    if (!list) return;
    // Entries that resolve to no renderer are skipped, so callers need no null check.
    for (const auto& r : *list)
        if (engine::Renderer* p = r.get()) fn(*p);
}

}  // namespace

AnimationRendererBase::AnimationRendererBase() = default;

AnimationRendererBase::~AnimationRendererBase() { ReleaseManifest(); }

void AnimationRendererBase::SetRenderers(std::optional<std::vector<engine::Renderer*>> renderers) {
    // Drops paths still waiting from template data; otherwise the next ResolveRenderers would
    // overwrite the list set here.
    rendererPaths_.reset();
    if (!renderers) {
        renderers_.reset();
        return;
    }
    renderers_.emplace();
    for (engine::Renderer* r : *renderers) renderers_->emplace_back(r);
}

const std::optional<std::vector<engine::Ref<engine::Renderer>>>& AnimationRendererBase::Renderers() {
    ResolveRenderers();
    return renderers_;
}

void AnimationRendererBase::ResolveRenderers() {
    // Does nothing until this component has a game object, and keeps the paths so that a later
    // call can resolve them.
    if (!rendererPaths_ || !gameObject()) return;
    std::vector<std::string> paths = std::move(*rendererPaths_);
    // Cleared before the lookup, so the paths are resolved once and later calls return at the top.
    rendererPaths_.reset();
    renderers_.emplace();
    for (const auto& p : paths) {
        engine::Transform* t = p.empty() ? transform() : transform()->Find(p);
        // One entry is added per path even when nothing is found, so list positions match the
        // template's.
        renderers_->emplace_back(t ? t->gameObject()->GetComponent<engine::Renderer>() : nullptr);
    }
}

void AnimationRendererBase::ApplyTemplateData(const nlohmann::json& f) {
    if (auto it = f.find("Renderers"); it != f.end() && it->is_array()) {
        auto& paths = rendererPaths_.emplace();
        // An entry that is not a string gets a placeholder path instead of an empty one, because
        // an empty path would select this object itself.
        for (auto& p : *it) paths.push_back(p.is_string() ? p.get<std::string>() : std::string("\x01missing"));
    }
    if (auto it = f.find("ForceVisible"); it != f.end() && it->is_boolean()) ForceVisible = it->get<bool>();
}

std::string AnimationRendererBase::OwnerName() const {
    engine::Transform* t = transform();
    // Without a transform there is no object to ask, so the component's own name is used.
    if (!t) return name();
    if (engine::Transform* p = t->parent()) return p->gameObject()->name();
    return t->gameObject()->name();
}

void AnimationRendererBase::NotImplemented(const char* op) const {
    throw NotImplementedError(std::string(ClassName()) + "." + op + " is not implemented");
}

// --- manifests

bool AnimationRendererBase::Init(const std::string& identity, int32_t instanceId) {
    // Identity and id are stored before the lookup, so they change even when the result is false;
    // a manifest held from before then stays in place.
    Identity = identity;
    InstanceId = instanceId;
    auto& reg = Manifests();
    auto it = reg.find(identity);
    if (it == reg.end()) return false;
    TakeManifest(it->second);
    return true;
}

// Taken by value on purpose: callers pass the registry's own entry, and ReleaseManifest may erase
// an entry, so this copy keeps the new manifest alive. A null argument just gives up the current
// one.
void AnimationRendererBase::TakeManifest(std::shared_ptr<AnimationManifest> m) {
    // Taking the same manifest again must not count twice: SetAnimationManifest followed by Init
    // for the same identity leaves one reference from this renderer.
    if (manifestReferenced_ && mManifest == m) return;
    ReleaseManifest();
    mManifest = std::move(m);
    if (mManifest) {
        mManifest->Reference();
        manifestReferenced_ = true;
    }
}

void AnimationRendererBase::ReleaseManifest() {
    if (!manifestReferenced_ || !mManifest) return;
    // Cleared first, so that OnDestroy followed by the destructor returns the reference once.
    manifestReferenced_ = false;
    if (mManifest->Release()) {
        auto& reg = Manifests();
        auto it = reg.find(mManifest->Identity());
        // Erases the entry only if it is this very manifest; another one registered under the same
        // identity is left alone.
        if (it != reg.end() && it->second == mManifest) reg.erase(it);
    }
    // Comes last because the registry lookup above still needs the manifest's identity and
    // pointer.
    mManifest.reset();
}

void AnimationRendererBase::SetAnimationManifest(const std::string& identity,
                                                 std::optional<std::vector<ClipRecord>> clips, size_t capacity) {
    auto& reg = Manifests();
    auto it = reg.find(identity);
    if (it != reg.end()) {
        Log::e("{0} 标识符 : {1} 已经存在!", OwnerName(), identity);
        // The clips passed in are dropped here, and this renderer shares the records registered
        // earlier.
        TakeManifest(it->second);
        return;
    }
    auto m = std::make_shared<AnimationManifest>(identity, std::move(clips), capacity);
    reg.emplace(identity, m);
    TakeManifest(std::move(m));
}

// The pointer is borrowed from the registry and ends with the manifest, so it should not be kept
// past the last renderer's release.
const AnimationManifest* AnimationRendererBase::RegisteredManifest(const std::string& identity) {
    auto it = Manifests().find(identity);
    return it == Manifests().end() ? nullptr : it->second.get();
}

size_t AnimationRendererBase::RegisteredManifestCount() { return Manifests().size(); }

void AnimationRendererBase::OnDestroy() { ReleaseManifest(); }

ClipRecord AnimationRendererBase::GetAnimationMetadataByName(const std::string& clipName) {
    // A manifest registered without clips is reported like a missing one, which keeps it apart
    // from an unknown clip name below.
    if (!mManifest || !mManifest->HasClips()) {
        Log::e("{0} animationMetadatas 为空!", OwnerName());
        return nullptr;
    }
    const ClipRecord* r = mManifest->Find(clipName);
    if (!r) {
        Log::e("{0} 动画 {1} 未找到!", OwnerName(), clipName);
        return nullptr;
    }
    // Returns a shared pointer copy, so the record stays valid for the caller even after the
    // manifest is gone.
    return *r;
}

int AnimationRendererBase::GetAnimationFrameCount(const std::string& clipName) {
    ClipRecord r = GetAnimationMetadataByName(clipName);
    // An unknown clip gives -1, after the lookup has logged the reason.
    return r ? r->TotalFrame : -1;
}

std::optional<std::vector<ClipRecord>> AnimationRendererBase::GetAllAnimationMetadata() {
    if (!mManifest) {
        Log::e("{0} manifest 为空!", OwnerName());
        return std::nullopt;
    }
    const auto& all = mManifest->Ordered();
    // A manifest without clips asks for a length of 0 and still returns an array, unlike a missing
    // manifest. The copy below needs room for all.size() entries.
    auto out = core::ArrayPool::Instance().GetArray<ClipRecord>(static_cast<int>(all.size()));
    std::copy(all.begin(), all.end(), out.begin());
    return out;
}

// --- not implemented in the base

ClipRecord AnimationRendererBase::PlayAnimation(const std::string&, bool) { NotImplemented("PlayAnimation"); }
// These stubs need no return statement, even where a record is the result, because NotImplemented
// is declared noreturn and throws.
void AnimationRendererBase::PlayAnimationFrame(int) { NotImplemented("PlayAnimationFrame"); }
void AnimationRendererBase::PlayAnimationFrame_Timeline(int) { NotImplemented("PlayAnimationFrame_Timeline"); }
void AnimationRendererBase::PlayBlendAnimationFrame(int) { NotImplemented("PlayBlendAnimationFrame"); }
void AnimationRendererBase::PlayBlendAnimationFrame_Timeline(int) { NotImplemented("PlayBlendAnimationFrame_Timeline"); }
void AnimationRendererBase::SetCurrentAnimtionWeight(float) { NotImplemented("SetCurrentAnimtionWeight"); }
void AnimationRendererBase::SetPreAnimMetaData_Timeline(const ClipRecord&) { NotImplemented("SetPreAnimMetaData_Timeline"); }
void AnimationRendererBase::SetCurrAnimMetaData_Timeline(const ClipRecord&) { NotImplemented("SetCurrAnimMetaData_Timeline"); }
void AnimationRendererBase::UpdateMaterialProperties() { NotImplemented("UpdateMaterialProperties"); }
ClipRecord AnimationRendererBase::GetCurrentAnimationMetadata() { NotImplemented("GetCurrentAnimationMetadata"); }

// --- visibility and property blocks

bool AnimationRendererBase::Visible() {
    ResolveRenderers();
    if (!renderers_) return false;
    for (const auto& r : *renderers_)
        if (engine::Renderer* p = r.get(); p && !p->isVisible()) return false;
    return ForceVisible;
}

// One block serves all renderers, so its content holds only until the next setter call; fill it
// again before each use.
engine::MaterialPropertyBlock& AnimationRendererBase::PropertyBlock() {
    static engine::MaterialPropertyBlock block;
    return block;
}

namespace {

// Share: into the renderer's shared material. Otherwise the renderer's block
// is read into the shared block, changed and handed back, so earlier values
// on that renderer stay and nothing leaks to the next renderer.
template <class SetMat, class SetBlock>
void SetOnRenderers(const std::optional<std::vector<engine::Ref<engine::Renderer>>>& list, bool share, SetMat&& setMat,
                    SetBlock&& setBlock) {
    engine::MaterialPropertyBlock& block = AnimationRendererBase::PropertyBlock();
    ForEachRenderer(list, [&](engine::Renderer& r) {
        if (share) {
            // A shared material that is null or of another type fails the cast and is passed over.
            if (auto* m = dynamic_cast<engine::Material*>(r.sharedMaterial())) setMat(*m);
            return;
        }
        r.GetPropertyBlock(block);
        setBlock(block);
        r.SetPropertyBlock(block);
    });
}

}  // namespace

void AnimationRendererBase::SetColor(int id, engine::Color v, bool share) {
    ResolveRenderers();
    SetOnRenderers(renderers_, share, [&](engine::Material& m) { m.SetColor(id, v); },
                   [&](engine::MaterialPropertyBlock& b) { b.SetColor(id, v); });
}

void AnimationRendererBase::SetFloat(int id, float v, bool share) {
    ResolveRenderers();
    SetOnRenderers(renderers_, share, [&](engine::Material& m) { m.SetFloat(id, v); },
                   [&](engine::MaterialPropertyBlock& b) { b.SetFloat(id, v); });
}

void AnimationRendererBase::SetMatrix(int id, const engine::Matrix4x4& v, bool share) {
    ResolveRenderers();
    SetOnRenderers(renderers_, share, [&](engine::Material& m) { m.SetMatrix(id, v); },
                   [&](engine::MaterialPropertyBlock& b) { b.SetMatrix(id, v); });
}

void AnimationRendererBase::SetTexture(int id, engine::Texture2D* v, bool share) {
    // Tested before the renderers are resolved, so a null texture changes nothing and the previous
    // one stays bound.
    if (!v) {
        Log::e("{0} 动画纹理为空!!", OwnerName());
        return;
    }
    ResolveRenderers();
    SetOnRenderers(renderers_, share, [&](engine::Material& m) { m.SetTexture(id, v); },
                   [&](engine::MaterialPropertyBlock& b) { b.SetTexture(id, v); });
}

void AnimationRendererBase::SetVector(int id, engine::Vector4 v, bool share) {
    ResolveRenderers();
    SetOnRenderers(renderers_, share, [&](engine::Material& m) { m.SetVector(id, v); },
                   [&](engine::MaterialPropertyBlock& b) { b.SetVector(id, v); });
}

// The overloads by name only translate the name to an id and call the virtual version, so a
// renderer kind that overrides the id version covers both.
void AnimationRendererBase::SetColor(std::string_view n, engine::Color v, bool share) {
    SetColor(engine::Shader::PropertyToID(n), v, share);
}
void AnimationRendererBase::SetFloat(std::string_view n, float v, bool share) {
    SetFloat(engine::Shader::PropertyToID(n), v, share);
}
void AnimationRendererBase::SetMatrix(std::string_view n, const engine::Matrix4x4& v, bool share) {
    SetMatrix(engine::Shader::PropertyToID(n), v, share);
}
void AnimationRendererBase::SetTexture(std::string_view n, engine::Texture2D* v, bool share) {
    SetTexture(engine::Shader::PropertyToID(n), v, share);
}
void AnimationRendererBase::SetVector(std::string_view n, engine::Vector4 v, bool share) {
    SetVector(engine::Shader::PropertyToID(n), v, share);
}

}  // namespace vaskor::animation

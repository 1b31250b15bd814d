/*
 * Plays baked animation by swapping the meshes of the parts' filters, and sets material properties
 * through the shared pool. Init turns the renderer list into nodes found by object name;
 * PlayAnimation picks a clip, and PlayAnimationFrame then shows one of its frames on the matching
 * nodes. The property setters meet in SetOnNodes, which updates each node's container and
 * material, and Release gives the registrations back. ApplyTemplateData fills the clip list that
 * Init may hand on, dropping bad records one by one.
 */
#include "animation/MeshAnimationRenderer.h"

#include <nlohmann/json.hpp>

#include <string>

#include "animation/ClipRecordReader.h"
#include "animation/MeshAnimationManager.h"
#include "core/Log.h"
#include "engine/AssetBundle.h"
#include "engine/AssetDecoder.h"
#include "engine/Console.h"
#include "engine/GameObject.h"

namespace vaskor::animation {

using core::Log;

namespace {
std::string ObjectName(const engine::Component& c) { return c.gameObject() ? c.gameObject()->name() : c.name(); }
}  // namespace

void MeshAnimationRenderer::BuildNodes() {
    nodes_.clear();
    mNodes.clear();
    for (const auto& ref : *Renderers()) {
        auto* r = dynamic_cast<engine::MeshRenderer*>(ref.get());
        // The cast also gives null for a renderer of another kind, which is then reported as an
        // empty one.
        if (!r) {
            engine::Debug::LogError(Identity + " MeshAnimationRenderer 包含空的渲染器");
            continue;
        }
        MeshAnimationRenderNode node;
        node.Renderer = engine::Ref<engine::MeshRenderer>(r);
        auto* filter = r->gameObject()->GetComponent<engine::MeshFilter>();
        if (!filter) Log::e(r->gameObject()->name() + " meshFilter is null!");
        node.Filter = engine::Ref<engine::MeshFilter>(filter);
        auto* origin = dynamic_cast<engine::Material*>(r->sharedMaterial());
        node.OriginMaterial = engine::Ref<engine::Material>(origin);
        // A node without a material gets id 0; SetOnNodes passes over it, so it takes nothing from
        // the pool.
        node.OriginMaterialInstanceId = origin ? origin->GetInstanceID() : 0;
        // The size is read before the push, so the stored number is the node's position: 0 for the
        // first, 1 for the next. A second object with the same name is not entered and its node is
        // dropped.
        if (mNodes.emplace(r->gameObject()->name(), nodes_.size()).second) nodes_.push_back(std::move(node));
    }
}

bool MeshAnimationRenderer::Init(const std::string& identity, int32_t instanceId) {
    const auto& list = Renderers();
    if (!list || list->empty()) {
        Log::e(ObjectName(*this) + " meshRenderer is null!");
        return false;
    }
    // BuildNodes uses Identity in its log text, so it is set first.
    Identity = identity;
    BuildNodes();
    // The component's own clips are handed over only when the base Init answers false. Without
    // clip data the argument stays unset, which is not the same as an empty list. Init succeeds
    // either way.
    if (!AnimationRendererBase::Init(identity, instanceId)) {
        std::optional<std::vector<ClipRecord>> clips;
        if (AnimationMetadatas) {
            clips.emplace();
            clips->reserve(AnimationMetadatas->size());
            for (auto& m : *AnimationMetadatas) clips->push_back(m);
        }
        SetAnimationManifest(identity, std::move(clips));
    }
    return true;
}

ClipRecord MeshAnimationRenderer::PlayAnimation(const std::string& clipName, bool) {
    ClipRecord r = GetAnimationMetadataByName(clipName);
    // When no record is found the previous clip stays current. A record of another type casts to
    // null, and PlayAnimationFrame then logs and shows nothing.
    if (r) mCurrentMetadata = std::dynamic_pointer_cast<MeshAnimationMetadata>(r);
    return r;
}

void MeshAnimationRenderer::PlayAnimationFrame(int frame) {
    if (!mCurrentMetadata) {
        Log::e(ObjectName(*this) + " current animation metadata is null!");
        return;
    }
    const MeshAnimationMetadata& clip = *mCurrentMetadata;
    if (frame >= clip.TotalFrame) {
        Log::e(ObjectName(*this) + " frame : " + std::to_string(frame) + " out of " + clip.AnimationName +
               " length : " + std::to_string(clip.TotalFrame));
        // With 30 frames, frame 35 becomes 29. A clip of 0 frames gives -1, which the next test
        // turns away before the value is cast to size_t.
        frame = clip.TotalFrame - 1;
    }
    if (frame < 0) return;
    for (const MeshAnimationMeshMetadata& part : clip.BakedMeshs) {
        auto it = mNodes.find(part.NodeName);
        if (it == mNodes.end()) continue;  // a part this model lacks
        engine::MeshFilter* filter = nodes_[it->second].Filter.get();
        // A part without a filter cannot show frames; a part whose array is
        // short keeps its mesh on the frames it lacks.
        if (!filter || static_cast<size_t>(frame) >= part.BakedMeshs.size()) continue;
        filter->set_sharedMesh(part.BakedMeshs[static_cast<size_t>(frame)].get());
    }
}

// Without share, a node moves to the container that has its present values plus the new one, so
// other nodes keep theirs. With share, the node's container is changed in place, or the origin
// material itself through direct when the node has no container yet.
template <class T, class Direct>
void MeshAnimationRenderer::SetOnNodes(int id, const T& value, bool share, Direct&& direct) {
    auto& pool = MeshAnimationManager::Instance();
    for (MeshAnimationRenderNode& node : nodes_) {
        engine::Material* origin = node.OriginMaterial.get();
        if (!origin) continue;  // nothing to copy from
        if (share && !node.CurrentContainer) {
            // Every unit still drawing with the origin material changes.
            direct(*origin);
            continue;
        }
        MaterialPropertyContainer* c =
            share ? pool.ModifyMaterialPropertyContainer(node.OriginMaterialInstanceId, InstanceId, id, value,
                                                         node.CurrentContainer)
                  : pool.GetMaterialPropertyContainer(node.OriginMaterialInstanceId, InstanceId, id, value, origin,
                                                      node.CurrentContainer);
        // Null means the pool did not take the value; the node then goes on with the container it
        // had.
        if (c) node.CurrentContainer = c;
        // GetMaterial is called even if the container is the same as before: after a shared change
        // the copy is the same object, and this call is what writes the new value into it.
        if (node.CurrentContainer)
            if (engine::MeshRenderer* r = node.Renderer.get()) r->set_sharedMaterial(node.CurrentContainer->GetMaterial());
    }
}

void MeshAnimationRenderer::SetColor(int id, engine::Color value, bool share) {
    SetOnNodes(id, value, share, [&](engine::Material& m) { m.SetColor(id, value); });
}

void MeshAnimationRenderer::SetFloat(int id, float value, bool share) {
    SetOnNodes(id, value, share, [&](engine::Material& m) { m.SetFloat(id, value); });
}

void MeshAnimationRenderer::SetMatrix(int id, const engine::Matrix4x4& value, bool share) {
    SetOnNodes(id, value, share, [&](engine::Material& m) { m.SetMatrix(id, value); });
}

void MeshAnimationRenderer::SetTexture(int id, engine::Texture2D* value, bool share) {
    if (!value) return;  // a missing texture changes nothing
    // The wrapper type is what the pool templates are instantiated for, while direct passes the
    // plain pointer.
    SetOnNodes(id, TextureValue(value), share, [&](engine::Material& m) { m.SetTexture(id, value); });
}

void MeshAnimationRenderer::SetVector(int id, engine::Vector4 value, bool share) {
    SetOnNodes(id, value, share, [&](engine::Material& m) { m.SetVector(id, value); });
}

// Nodes with the same origin material repeat the Remove call, and only the first finds the
// renderer listed. A shared set after this writes to the origin material again, as the nodes have
// no container.
void MeshAnimationRenderer::Release() {
    if (!MeshAnimationManager::HasInstance()) return;
    auto& pool = MeshAnimationManager::Instance();
    for (MeshAnimationRenderNode& node : nodes_) {
        pool.Remove(node.OriginMaterialInstanceId, InstanceId);
        node.CurrentContainer = nullptr;  // the pool may have dropped it
    }
}

const MeshAnimationRenderNode* MeshAnimationRenderer::Node(const std::string& name) const {
    auto it = mNodes.find(name);
    return it == mNodes.end() ? nullptr : &nodes_[it->second];
}

namespace {

using nlohmann::json;

// One clip record of downloaded bake data; false with the reason.
bool ReadClip(const json& j, MeshAnimationMetadata& c, std::string& why) {
    if (!ReadClipFields(j, c, why)) return false;
    // This has to come before TotalFrame is cast to size_t below, where -1 would turn into a huge
    // limit.
    if (c.TotalFrame < 0 || c.TotalFrame > kMaxClipFrames) {
        why = "clip " + c.AnimationName + " has a frame count out of range";
        return false;
    }
    auto parts = j.find("BakedMeshs");
    // A clip without parts is accepted; playing it changes no mesh.
    if (parts == j.end()) return true;
    if (!parts->is_array() || parts->size() > kMaxClips) {
        why = "clip " + c.AnimationName + " has no list of parts";
        return false;
    }
    c.BakedMeshs.reserve(parts->size());
    for (const json& p : *parts) {
        MeshAnimationMeshMetadata part;
        if (!p.is_object()) {
            why = "clip " + c.AnimationName + " has a part that is not an object";
            return false;
        }
        if (auto n = p.find("NodeName"); n != p.end()) {
            if (!n->is_string()) {
                why = "clip " + c.AnimationName + " has a NodeName that is not a text";
                return false;
            }
            part.NodeName = n->get<std::string>();
        }
        auto meshes = p.find("BakedMeshs");
        if (meshes != p.end()) {
            // The position in the array is the frame number, so with TotalFrame 30 an array of 30
            // passes and one of 31 is refused. A shorter one is allowed.
            if (!meshes->is_array() || meshes->size() > static_cast<size_t>(c.TotalFrame)) {
                why = "clip " + c.AnimationName + " part " + part.NodeName + " has more meshes than frames";
                return false;
            }
            part.BakedMeshs.reserve(meshes->size());
            for (const json& m : *meshes) {
                // An empty path, or an asset that is not a mesh, still adds a null entry. Skipping
                // it would move the later meshes one frame forward.
                const std::string path = engine::decode::AssetRef(m);
                part.BakedMeshs.emplace_back(dynamic_cast<engine::Mesh*>(
                    path.empty() ? nullptr
                                 : engine::AssetBundle::LoadFromLoadedBundles(path, engine::Type::Of<engine::Mesh>())));
            }
        }
        c.BakedMeshs.push_back(std::move(part));
    }
    return true;
}

}  // namespace

void MeshAnimationRenderer::ApplyTemplateData(const nlohmann::json& f) {
    AnimationRendererBase::ApplyTemplateData(f);
    auto it = f.find("AnimationMetadatas");
    if (it == f.end() || !it->is_array()) return;
    const std::string owner = ObjectName(*this);
    // Tested before the emplace below, so a list that is too long does not wipe the clips already
    // held.
    if (it->size() > kMaxClips) {
        Log::e("{0} has more than 4096 clip records; none taken", owner);
        return;
    }
    // Applying data again replaces the earlier clips instead of adding to them. If each record
    // fails, the list is present but empty.
    auto& list = AnimationMetadatas.emplace();
    list.reserve(it->size());
    for (const json& r : *it) {
        auto c = std::make_shared<MeshAnimationMetadata>();
        std::string why;
        // Each record gets a fresh object, so one left half filled by a failed read is simply
        // discarded.
        if (!ReadClip(r, *c, why)) {
            Log::e("{0} {1}; the clip is left out", owner, why);
            continue;
        }
        list.push_back(std::move(c));
    }
}

}  // namespace vaskor::animation

// Kind 14: attach points with their per-frame transforms (AnimationAssetKinds.h).
#include <nlohmann/json.hpp>

#include "animation/AnimationAssetKinds.h"
#include "animation/AnimationRecords.h"
#include "engine/AssetDecoder.h"

namespace vaskor::animation {

// Forward declaration so that RegisterAnimationAssetKinds can call it; if its signature changes,
// this line must change too.
void RegisterAnimationBoundsKind();

namespace {

using nlohmann::json;

// An absent or null key counts as success and leaves the caller's value as it was; only a value of
// another type fails.
bool Text(const json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

// Flat number list of whole groups, at most kMaxClipFrames groups.
bool Groups(const json& j, size_t group, std::vector<float>& out) {
    // The size is checked before the numbers are converted. With groups of 3, a list of 7 fails
    // because 7 % 3 is 1, while a list of 6 passes as two frames.
    if (!j.is_array() || j.size() % group != 0 || j.size() / group > static_cast<size_t>(kMaxClipFrames)) return false;
    return engine::decode::Floats(j, out, group);
}

// Positions and Rotations are read independently: either may be absent or null, which leaves its
// optional unset, and their frame counts are not compared. A reader must therefore not index one
// by the length of the other.
bool ReadClip(const json& r, AttachAnimationMetadata& out, std::string& error) {
    if (!r.is_object() || !Text(r, "AnimationName", out.AnimationName)) {
        error = "an attach clip record is malformed";
        return false;
    }
    std::vector<float> v;
    if (auto p = r.find("Positions"); p != r.end() && !p->is_null()) {
        if (!Groups(*p, 3, v)) { error = "Positions of " + out.AnimationName + " need 3 numbers per frame"; return false; }
        auto& pos = out.Positions.emplace();
        pos.reserve(v.size() / 3);
        for (size_t i = 0; i < v.size(); i += 3) pos.push_back({v[i], v[i + 1], v[i + 2]});
    }
    // The buffer is shared by both lists, so position numbers must not be left in it when the
    // rotations are read.
    v.clear();
    if (auto q = r.find("Rotations"); q != r.end() && !q->is_null()) {
        if (!Groups(*q, 4, v)) { error = "Rotations of " + out.AnimationName + " need 4 numbers per frame"; return false; }
        auto& rot = out.Rotations.emplace();
        rot.reserve(v.size() / 4);
        for (size_t i = 0; i < v.size(); i += 4) rot.push_back({v[i], v[i + 1], v[i + 2], v[i + 3]});
    }
    return true;
}

// Returns null with in.error set on failure, and one bad record fails the whole manifest. A
// missing or null AttachMetadatas is no failure: the manifest comes back with its list unset.
std::shared_ptr<engine::Asset> DecodeAttachManifest(engine::AssetDecodeInput& in) {
    auto m = std::make_shared<AttachManifest>();
    auto it = in.meta.find("AttachMetadatas");
    if (it == in.meta.end() || it->is_null()) return m;
    if (!it->is_array() || it->size() > kMaxAttachPoints) {
        in.error = "AttachMetadatas is not a list of at most 256 records";
        return nullptr;
    }
    auto& list = m->AttachMetadatas.emplace();
    for (auto& r : *it) {
        // A null record keeps its slot, so the records after it keep their indices; whoever walks
        // the list has to expect null entries.
        if (r.is_null()) { list.push_back(nullptr); continue; }
        if (!r.is_object()) { in.error = "an attach record is not an object"; return nullptr; }
        auto a = std::make_shared<AttachMetadata>();
        // The alias may be missing, but an explicit null is refused here because it is not an
        // object. It is read before the clips so that their list error can name the attach point.
        if (auto al = r.find("AttachAlias"); al != r.end()) {
            if (!al->is_object() || !Text(*al, "AliasName", a->AttachAlias.AliasName) ||
                !Text(*al, "Name", a->AttachAlias.Name)) {
                in.error = "AttachAlias needs the texts AliasName and Name";
                return nullptr;
            }
        }
        float s[3] = {0, 0, 0};
        if (!engine::decode::FixedFloats(r, "_ScaleValue", s, 3)) { in.error = "_ScaleValue needs 3 numbers"; return nullptr; }
        a->_ScaleValue = {s[0], s[1], s[2]};
        if (auto clips = r.find("AnimationMetadatas"); clips != r.end() && !clips->is_null()) {
            if (!clips->is_array() || clips->size() > kMaxClips) {
                in.error = "AnimationMetadatas of " + a->AttachAlias.AliasName + " is not a list of at most 4096 records";
                return nullptr;
            }
            auto& cl = a->AnimationMetadatas.emplace();
            cl.reserve(clips->size());
            for (auto& c : *clips) {
                AttachAnimationMetadata rec;
                // ReadClip has already written the reason into in.error, so only the null result
                // is passed on.
                if (!ReadClip(c, rec, in.error)) return nullptr;
                cl.push_back(std::move(rec));
            }
        }
        list.push_back(std::move(a));
    }
    return m;
}

}  // namespace

void RegisterAnimationAssetKinds() {
    RegisterAnimationBoundsKind();
    // DecodeAttachManifest is local to this file and is reached through the pointer registered
    // here.
    engine::RegisterAssetDecoder({kAttachManifestKind, "AttachManifest", AttachManifest::kClassName, &DecodeAttachManifest});
}

}  // namespace vaskor::animation

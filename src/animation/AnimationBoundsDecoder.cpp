// Kind 13: model bounds per clip (AnimationAssetKinds.h).
#include <nlohmann/json.hpp>

#include "animation/AnimationAssetKinds.h"
#include "animation/AnimationRecords.h"
#include "engine/AssetDecoder.h"

namespace vaskor::animation {

namespace bake_json {
// Writes the output only after both triples have been read, so on false the caller's bounds keep
// their earlier value.
bool ReadBounds(const nlohmann::json& j, engine::Bounds& out) {
    if (!j.is_object()) return false;
    float c[3] = {0, 0, 0}, s[3] = {0, 0, 0};
    if (!engine::decode::FixedFloats(j, "center", c, 3) || !engine::decode::FixedFloats(j, "size", s, 3)) return false;
    out = {{c[0], c[1], c[2]}, {s[0], s[1], s[2]}};
    return true;
}
}  // namespace bake_json

namespace {

// Turns the bundle's metadata into a manifest, one record per list entry in the same order. A
// single malformed entry fails the whole asset: null is returned with the reason in in.error.
std::shared_ptr<engine::Asset> DecodeAnimationBounds(engine::AssetDecodeInput& in) {
    auto m = std::make_shared<AnimationBoundsManifest>();
    auto it = in.meta.find("AnimationBoundsMetadatas");
    if (it == in.meta.end() || it->is_null()) return m;  // no array: the player logs when it asks
    if (!it->is_array()) { in.error = "AnimationBoundsMetadatas is not a list"; return nullptr; }
    // Checked before the reserve, so an oversized list is refused without allocating for it.
    if (it->size() > kMaxClips) { in.error = "more than 4096 bounds records"; return nullptr; }
    // From here the list is present even with no entries, which keeps an empty array distinct from
    // the missing or null one above.
    auto& list = m->AnimationBoundsMetadatas.emplace();
    list.reserve(it->size());
    for (auto& r : *it) {
        if (!r.is_object()) { in.error = "a bounds record is not an object"; return nullptr; }
        AnimationBoundsMetadata b;
        // A record without a name is kept with the default one; only a name of another type is an
        // error. It is read before the bounds because their error message quotes it.
        if (auto n = r.find("AnimationName"); n != r.end()) {
            if (!n->is_string()) { in.error = "AnimationName is not a text"; return nullptr; }
            b.AnimationName = n->get<std::string>();
        }
        // Missing bounds keep their defaults, but an explicit null fails, since ReadBounds accepts
        // only an object.
        if (auto mb = r.find("ModelBounds"); mb != r.end() && !bake_json::ReadBounds(*mb, b.ModelBounds)) {
            in.error = "ModelBounds of " + b.AnimationName + " needs a centre and a size of 3 numbers";
            return nullptr;
        }
        list.push_back(std::move(b));
    }
    return m;
}

}  // namespace

// Stands outside the unnamed namespace so that other source files can call it, while the decoder
// itself is reached only through the registered pointer.
void RegisterAnimationBoundsKind() {
    engine::RegisterAssetDecoder({kAnimationBoundsKind, "AnimationBounds", AnimationBoundsManifest::kClassName,
                                  &DecodeAnimationBounds});
}

}  // namespace vaskor::animation

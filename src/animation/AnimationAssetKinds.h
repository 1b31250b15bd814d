#pragma once
// The bake data kinds of our bundle format (engine/AssetBundle.h), one
// decoder file each:
//   13 "AnimationBounds" -> AnimationBoundsManifest
//      {"AnimationBoundsMetadatas": [{"AnimationName": "run",
//        "ModelBounds": {"center": [x,y,z], "size": [x,y,z]}}, ...]}
//   14 "AttachManifest"  -> AttachManifest
//      {"AttachMetadatas": [{"AttachAlias": {"AliasName": "hand", "Name": "Bip/Hand"},
//        "_ScaleValue": [1,1,1],
//        "AnimationMetadatas": [{"AnimationName": "run",
//          "Positions": [x,y,z, ...], "Rotations": [x,y,z,w, ...]}]} | null, ...]}
// Counts are capped (AnimationRecords.h) before anything is built.

#include <nlohmann/json_fwd.hpp>

#include "engine/AssetBundle.h"
#include "engine/Math.h"

namespace vaskor::animation {

inline constexpr engine::AssetKind kAnimationBoundsKind = static_cast<engine::AssetKind>(13);
inline constexpr engine::AssetKind kAttachManifestKind = static_cast<engine::AssetKind>(14);

// Registers both decoders (main thread, before bundles open; repeats are harmless).
void RegisterAnimationAssetKinds();

// Used by the two decoders and the renderers' template data.
namespace bake_json {
bool ReadBounds(const nlohmann::json& j, engine::Bounds& out);
}

}  // namespace vaskor::animation

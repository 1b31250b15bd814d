#pragma once
// A 2-D texture array: `depth` slices of one size and format, as one asset
// (bundle kind 16, "TextureArray"), and the typed texture-array properties
// of materials.
//
// Bundle metadata: {"width", "height", "depth", "format"}; the blob holds the
// slices' pixel bytes one after another (or nothing). A depth outside 1 to
// kMaxDepth, a negative size or a blob that does not split into `depth`
// equal slices is a malformed entry.

#include <memory>
#include <string>

#include "engine/AssetBundle.h"
#include "engine/Assets.h"

namespace engine {

inline constexpr AssetKind kTextureArrayKind = static_cast<AssetKind>(16);

class Texture2DArray final : public Asset {
    ENGINE_CLASS("Engine.Texture2DArray")
public:
    static constexpr int kMaxDepth = 2048;
    int width = 0;
    int height = 0;
    int depth = 0;
    std::string format = "RGBA32";
    std::string data;  // every slice's pixel bytes as authored
    std::shared_ptr<Asset> Clone() const override;
};

// Sets (nullptr: clears) a material's texture-array property.
void SetTextureArray(Material& material, int id, Texture2DArray* array);
Texture2DArray* GetTextureArray(const Material& material, int id);

// Registers the bundle kind (idempotent; main thread, before bundles open).
void RegisterTextureArrayKind();

}  // namespace engine

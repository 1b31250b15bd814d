#pragma once
// Painted terrain as data: the texture arrays of the textons (TPainterAtlas)
// and one painted terrain's maps, layer settings and material
// (TPainterData), both bundle assets (kinds 17 and 18, below), and the
// material update from them.
//
// TPainterAtlas metadata:
//   {"TextonSize": 256, "DataGUID": "...", "AlbedoMapsArray": {"$asset": p},
//    "NormalMapsArray": {"$asset": p}, "SpecularMapsArray": {"$asset": p}}
// TPainterData metadata (every key optional, defaults as the fields below):
//   {"IndexMap": {"$asset": p}, "BlendMap": {"$asset": p},
//    "TilingOffset": [[x, y, z, w], ...]   (at most 16; missing ones are 0),
//    "EnableNormalMap": b, "EnableSpecular": b, "EnableHeightBasedBlend": b,
//    "PainterMaterial": {"$asset": p}, "Atlas": {"$asset": p},
//    "LayerCount": 2, "PaintShader": {"$asset": p}, "BumpScale": 1,
//    "Metallic": 1, "Smoothness": 1, "SpecualrColor": [r, g, b, a],
//    "HeightBlendWeight": 0.2}
// A referenced asset that no loaded bundle holds reads as none. Main thread
// only.

#include <array>
#include <memory>
#include <string>

#include "engine/AssetBundle.h"
#include "engine/Assets.h"
#include "engine/render/Texture2DArray.h"

namespace vaskor::worldmap {

inline constexpr engine::AssetKind kTPainterAtlasKind = static_cast<engine::AssetKind>(17);
inline constexpr engine::AssetKind kTPainterDataKind = static_cast<engine::AssetKind>(18);

enum class TPainterTextonType : int32_t { Albedo = 0, Normal = 1, Specular = 2 };

// Marks data fields that the authoring tool's copy of a TPainterData leaves
// out; here a tag type naming them.
struct TPainterDontCopyAttribute {
    static constexpr const char* kFields[] = {"PainterMaterial"};
};

class TPainterAtlas final : public engine::Asset {
    ENGINE_CLASS("TPainter.Runtime.TPainterAtlas")
public:
    int TextonSize = 256;
    std::string DataGUID;
    engine::Ref<engine::Texture2DArray> AlbedoMapsArray;
    engine::Ref<engine::Texture2DArray> NormalMapsArray;
    engine::Ref<engine::Texture2DArray> SpecularMapsArray;

    std::shared_ptr<engine::Asset> Clone() const override;
    void CollectReferences(std::vector<const engine::Object*>& out) const override;
};

class TPainterData final : public engine::Asset {
    ENGINE_CLASS("TPainter.Runtime.TPainterData")
public:
    static constexpr size_t kTextonSlots = 16;

    // The shader's property ids and keywords, turned into ids once.
    struct PropertyIds {
        int TextonTillingOffsetsId, TextonCountId, IndexMapId, BlendMapId, LayerCountId, BumpScaleId,
            HeightBlendWeightId, MetallicId, SmoothnessId, SpecualrColorId, AlbedoMapsArrayId, NormalMapsArrayId,
            SpecularMapsArrayId;
        static constexpr const char* EnableHeightBasedBlendKeyword = "_ENABLE_HEIGHT_BASED_BLEND";
        static constexpr const char* EnableNormalMapKeyword = "_ENABLE_NORMALMAP";
        static constexpr const char* EnableThreeLayerKeyword = "_ENABLE_THREELAYER";
        static constexpr const char* EnableSpecularKeyword = "_ENABLE_SPECULAR";
        static const PropertyIds& Get();
    };

    engine::Ref<engine::Texture2D> IndexMap;
    engine::Ref<engine::Texture2D> BlendMap;
    std::array<engine::Vector4, kTextonSlots> TilingOffset{};
    bool EnableNormalMap = false;
    bool EnableSpecular = false;
    bool EnableHeightBasedBlend = false;
    engine::Ref<engine::Material> PainterMaterial;  // not copied by the authoring tool
    engine::Ref<TPainterAtlas> Atlas;
    int LayerCount = 2;
    engine::Ref<engine::Shader> PaintShader;
    float BumpScale = 1;
    float Metallic = 1;
    float Smoothness = 1;
    engine::Color SpecualrColor{1, 1, 1, 1};
    float HeightBlendWeight = 0.2f;

    // Brings the material up to date once per loaded asset: true when it is,
    // false (logged) without a paint shader, which leaves the asset to try
    // again at the next call.
    bool SyncMaterialData();
    bool synced() const { return mSync; }

    std::shared_ptr<engine::Asset> Clone() const override;
    void CollectReferences(std::vector<const engine::Object*>& out) const override;

private:
    bool mSync = false;  // not stored
};

// Registers both bundle kinds (idempotent; before bundles open).
void RegisterTPainterAssetKinds();

}  // namespace vaskor::worldmap

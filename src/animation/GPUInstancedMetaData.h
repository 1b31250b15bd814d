#pragma once
// Stored data of static scenery instancing: per group of like scenery
// renderers (same mesh, material and light map) the instance matrices,
// light-map scale-and-offset vectors and bounding spheres, in one asset
// under numeric asset ids.
//
// The asset is a bundle kind of its own (kSceneryMetaDataKind), written by
// the authoring tools and downloaded with the scenes:
//   {"_instancedMetaDataList": [{"_assetID": 3, "_instancedData": {
//      "_mat": {"$asset": ...}, "_mesh": {"$asset": ...},
//      "_lightmap": {"$asset": ...} | null, "_lightmapDir": ... | null,
//      "_receiveShadow": true, "_castShadow": 1, "_bundCount": n,
//      "_instancedPos": [[16 numbers, row by row], ...],
//      "_instancedLightMap_ST": [[x,y,z,w], ...],
//      "_bounds": [[x,y,z,radius], ...]}}, ...]}
// Downloaded content: every list is checked against kMaxInstances before
// anything is built, and counts are clamped to the lists they index.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/AssetBundle.h"
#include "engine/Assets.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/CullingGroup.h"
#include "engine/render/Renderer.h"

namespace vaskor::animation {

class GPUInstancingPlayer;

inline constexpr engine::AssetKind kSceneryMetaDataKind = static_cast<engine::AssetKind>(19);
// One instanced draw's limit, and the size of every per-instance array.
inline constexpr int kMaxSceneryInstances = 1023;
// Groups one asset may hold.
inline constexpr int kMaxSceneryGroups = 4096;

struct BoundSphereCustom {
    engine::Vector3 pos;
    float radius = 0;
};

class GPUInstancedMetaData {
public:
    using CastMode = engine::Renderer::ShadowCastingMode;

    engine::Ref<GPUInstancingPlayer> _instanceRef;
    engine::Ref<engine::Material> _mat;
    engine::Ref<engine::Mesh> _mesh;
    bool _receiveShadow = true;
    CastMode _castShadow = CastMode::On;
    std::vector<engine::Matrix4x4> _instancedPos;
    std::vector<engine::Vector4> _instancedLightMap_ST;
    engine::Ref<engine::Texture2D> _lightmap;
    engine::Ref<engine::Texture2D> _lightmapDir;
    std::vector<engine::BoundingSphere> _instancedBunds;
    std::vector<BoundSphereCustom> _bounds;
    int _bundCount = 0;

    GPUInstancedMetaData() = default;
    GPUInstancedMetaData(engine::Material* mat, engine::Mesh* mesh, std::vector<engine::Matrix4x4> matrices,
                         std::vector<engine::Vector4> lightmapST, engine::Texture2D* lightmap,
                         engine::Texture2D* lightmapDir, const std::vector<engine::BoundingSphere>& spheres,
                         int count, bool receiveShadow, int castShadow);
    // Stores everything anew; spheres past the arrays' 1023 entries or past
    // `spheres` are not taken (the count is clamped with them). A cast mode
    // outside 0..3 leaves the current one.
    void SetMetaData(engine::Material* mat, engine::Mesh* mesh, std::vector<engine::Matrix4x4> matrices,
                     std::vector<engine::Vector4> lightmapST, engine::Texture2D* lightmap,
                     engine::Texture2D* lightmapDir, const std::vector<engine::BoundingSphere>& spheres, int count,
                     bool receiveShadow, int castShadow);
    // Drops the drawn data; the owner and the shadow settings stay.
    void Clear();

    // The count the lists can serve: _bundCount clamped to 0, the matrices,
    // the vectors, the spheres and 1023.
    int UsableCount() const;
};

struct InstanceData {
    int _assetID = 0;
    std::shared_ptr<GPUInstancedMetaData> _instancedData;
};

class GPUInstancedMetaDatas final : public engine::Asset {
    ENGINE_CLASS("Vaskor.GPUInstancing.GPUInstancedMetaDatas")
public:
    using Table = std::vector<std::pair<int, std::shared_ptr<GPUInstancedMetaData>>>;

    std::vector<InstanceData> _instancedMetaDataList;  // stored form
    Table metaDatas;                                   // run-time form, by asset id in insertion order

    // Load: spheres rebuilt from the stored ones, then the table filled from the list.
    void syncMetaDataList2Dic();
    // Save: the list rebuilt from the table, the stored spheres from the run-time ones.
    void syncMetaDataDic2List();
    Table& GetMetaDataDic() { return metaDatas; }
    // Adds a copy of each given metadata (built anew) to the table.
    void SetMetaDataDic(const Table* table);

    GPUInstancedMetaData* Find(int assetID) const;
    bool Contains(int assetID) const { return Find(assetID) != nullptr; }
    // Replaces or appends.
    void Put(int assetID, std::shared_ptr<GPUInstancedMetaData> data);
    bool Erase(int assetID);

    // The stored list as bundle metadata text (assets by their paths).
    std::string ToJsonText() const;

    std::shared_ptr<engine::Asset> Clone() const override;
    void CollectReferences(std::vector<const engine::Object*>& out) const override;
};

// Registers the decoder (main thread, before bundles open; repeats are harmless).
void RegisterSceneryMetaDataKind();

}  // namespace vaskor::animation

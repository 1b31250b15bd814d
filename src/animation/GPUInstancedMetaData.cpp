/*
 * Stores groups of instanced scenery, each with its material, mesh, matrices, lightmap data and
 * bounds, and converts them to and from JSON. The asset keeps groups in two forms: a list, which
 * is decoded, saved and cloned, and a table by asset ID, which Find, Put and Erase work on. The
 * two sync methods carry changes from one to the other, and nothing else here does. Bounds are
 * doubled in the same way: `_bounds` is the saved form, and `_instancedBunds` holds the engine's
 * spheres.
 */
#include "animation/GPUInstancedMetaData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/AssetDecoder.h"

namespace vaskor::animation {

using engine::BoundingSphere;
using engine::Matrix4x4;
using engine::Vector4;
using nlohmann::json;

GPUInstancedMetaData::GPUInstancedMetaData(engine::Material* mat, engine::Mesh* mesh, std::vector<Matrix4x4> matrices,
                                           std::vector<Vector4> lightmapST, engine::Texture2D* lightmap,
                                           engine::Texture2D* lightmapDir, const std::vector<BoundingSphere>& spheres,
                                           int count, bool receiveShadow, int castShadow) {
    SetMetaData(mat, mesh, std::move(matrices), std::move(lightmapST), lightmap, lightmapDir, spheres, count,
                receiveShadow, castShadow);
}

// Both bounds lists are filled to kMaxSceneryInstances entries, and those past the count stay at
// their defaults. `spheres` must not be this object's own `_instancedBunds`, which is refilled
// before `spheres` is read.
void GPUInstancedMetaData::SetMetaData(engine::Material* mat, engine::Mesh* mesh, std::vector<Matrix4x4> matrices,
                                       std::vector<Vector4> lightmapST, engine::Texture2D* lightmap,
                                       engine::Texture2D* lightmapDir, const std::vector<BoundingSphere>& spheres,
                                       int count, bool receiveShadow, int castShadow) {
    _mat = mat;
    _mesh = mesh;
    _instancedPos = std::move(matrices);
    _instancedLightMap_ST = std::move(lightmapST);
    _instancedBunds.assign(kMaxSceneryInstances, BoundingSphere{});
    _bounds.assign(kMaxSceneryInstances, BoundSphereCustom{});
    // The count can't pass the spheres supplied: a count of 5 with 3 spheres gives 3, and a
    // negative count gives 0.
    const int n = std::clamp(count, 0, std::min<int>(kMaxSceneryInstances, static_cast<int>(spheres.size())));
    _bundCount = n;
    _lightmap = lightmap;
    _lightmapDir = lightmapDir;
    for (int i = 0; i < n; ++i) {
        _instancedBunds[i] = spheres[i];
        _bounds[i] = {spheres[i].position, spheres[i].radius};
    }
    _receiveShadow = receiveShadow;
    // A value outside the enum's range is ignored, so the earlier mode stays.
    if (castShadow >= 0 && castShadow <= 3) _castShadow = static_cast<CastMode>(castShadow);
}

void GPUInstancedMetaData::Clear() {
    _mat = nullptr;
    _mesh = nullptr;
    _instancedPos.clear();
    _instancedLightMap_ST.clear();
    _lightmap = nullptr;
    _lightmapDir = nullptr;
    _instancedBunds.clear();
    _bounds.clear();
    _bundCount = 0;
}

// Gives the number of instances for which every per-instance list has an entry. Decoding limits
// `_bundCount` only by kMaxSceneryInstances, so the lists can be shorter: a count of 10 with 8
// matrices gives at most 8.
int GPUInstancedMetaData::UsableCount() const {
    size_t n = static_cast<size_t>(std::max(_bundCount, 0));
    n = std::min({n, _instancedPos.size(), _instancedLightMap_ST.size(), _instancedBunds.size(),
                  static_cast<size_t>(kMaxSceneryInstances)});
    return static_cast<int>(n);
}

// --- the asset ---------------------------------------------------------------

GPUInstancedMetaData* GPUInstancedMetaDatas::Find(int assetID) const {
    // The table is searched in order. Null means either an unknown ID or an entry stored without
    // data, and the table keeps ownership of what is returned.
    for (const auto& [id, data] : metaDatas)
        if (id == assetID) return data.get();
    return nullptr;
}

void GPUInstancedMetaDatas::Put(int assetID, std::shared_ptr<GPUInstancedMetaData> data) {
    // Replacing in place keeps each ID unique in the table and leaves its position unchanged.
    for (auto& [id, d] : metaDatas)
        if (id == assetID) {
            d = std::move(data);
            return;
        }
    metaDatas.emplace_back(assetID, std::move(data));
}

bool GPUInstancedMetaDatas::Erase(int assetID) {
    auto it = std::find_if(metaDatas.begin(), metaDatas.end(), [&](const auto& e) { return e.first == assetID; });
    if (it == metaDatas.end()) return false;
    metaDatas.erase(it);
    return true;
}

// Needed after decoding or cloning, since both fill only the list. It rebuilds the engine spheres
// from the saved bounds, then puts each entry in the table. When an ID occurs twice in the list
// the later entry wins, and table entries whose ID is not in the list stay.
void GPUInstancedMetaDatas::syncMetaDataList2Dic() {
    for (auto& entry : _instancedMetaDataList) {
        auto* d = entry._instancedData.get();
        // Without saved bounds, the spheres the group already has are kept.
        if (!d || d->_bounds.empty()) continue;
        d->_instancedBunds.resize(d->_bounds.size());
        for (size_t i = 0; i < d->_bounds.size(); ++i) d->_instancedBunds[i] = {d->_bounds[i].pos, d->_bounds[i].radius};
    }
    // Only the pointer is copied, so the list and the table then share one group object, and a
    // change through either shows in both.
    for (auto& entry : _instancedMetaDataList) Put(entry._assetID, entry._instancedData);
}

// Needed before ToJsonText or Clone if the table has changed, since both read only the list. The
// old list is dropped, so groups that were erased from the table disappear from it as well.
void GPUInstancedMetaDatas::syncMetaDataDic2List() {
    _instancedMetaDataList.clear();
    for (const auto& [id, data] : metaDatas) _instancedMetaDataList.push_back({id, data});
    for (auto& entry : _instancedMetaDataList) {
        auto* d = entry._instancedData.get();
        if (!d || d->_instancedBunds.empty()) continue;
        // Only the spheres in use are saved: 1023 spheres with a `_bundCount` of 40 give 40
        // bounds, which drops the default entries SetMetaData added.
        const int n = std::clamp(d->_bundCount, 0, static_cast<int>(d->_instancedBunds.size()));
        d->_bounds.resize(n);
        for (int i = 0; i < n; ++i) d->_bounds[i] = {d->_instancedBunds[i].position, d->_instancedBunds[i].radius};
    }
}

// Merges another table into this one with its own copies of the groups, so later changes to the
// source's lists don't show here. The material, mesh and lightmaps are still the same assets. A
// null table or a null group is passed over, and existing entries under other IDs stay.
void GPUInstancedMetaDatas::SetMetaDataDic(const Table* table) {
    if (!table) return;
    for (const auto& [id, src] : *table) {
        if (!src) continue;
        auto copy = std::make_shared<GPUInstancedMetaData>(
            src->_mat.get(), src->_mesh.get(), src->_instancedPos, src->_instancedLightMap_ST, src->_lightmap.get(),
            src->_lightmapDir.get(), src->_instancedBunds, src->_bundCount, src->_receiveShadow,
            static_cast<int>(src->_castShadow));
        // The constructor has no parameter for this member, so it has to be carried over
        // separately.
        copy->_instanceRef = src->_instanceRef;
        Put(id, std::move(copy));
    }
}

namespace {

// An asset without a path can't be named in the text, so it is written as null, which decoding
// reads as no reference.
json AssetRefJson(const engine::Asset* a) {
    if (!a || a->assetPath().empty()) return nullptr;
    return json{{"$asset", a->assetPath()}};
}

}  // namespace

// Writes the keys that ReadGroup and DecodeSceneryMetaData read, so a change to a key or a number
// order must be made on both sides. An entry without data is written with a null `_instancedData`
// and so keeps its ID.
std::string GPUInstancedMetaDatas::ToJsonText() const {
    json list = json::array();
    for (const auto& entry : _instancedMetaDataList) {
        json d = nullptr;
        if (const auto* m = entry._instancedData.get()) {
            json pos = json::array(), st = json::array(), bounds = json::array();
            for (const auto& mat : m->_instancedPos) {
                json row = json::array();
                // The sixteen numbers go row by row, so m[2][1] is at index 9; ReadGroup finds it
                // again at r * 4 + c.
                for (int r = 0; r < 4; ++r)
                    for (int c = 0; c < 4; ++c) row.push_back(mat.m[r][c]);
                pos.push_back(std::move(row));
            }
            for (const auto& v : m->_instancedLightMap_ST) st.push_back({v.x, v.y, v.z, v.w});
            for (const auto& b : m->_bounds) bounds.push_back({b.pos.x, b.pos.y, b.pos.z, b.radius});
            d = json{{"_mat", AssetRefJson(m->_mat.get())},
                     {"_mesh", AssetRefJson(m->_mesh.get())},
                     {"_lightmap", AssetRefJson(m->_lightmap.get())},
                     {"_lightmapDir", AssetRefJson(m->_lightmapDir.get())},
                     {"_receiveShadow", m->_receiveShadow},
                     {"_castShadow", static_cast<int>(m->_castShadow)},
                     {"_bundCount", m->_bundCount},
                     {"_instancedPos", std::move(pos)},
                     {"_instancedLightMap_ST", std::move(st)},
                     {"_bounds", std::move(bounds)}};
        }
        list.push_back({{"_assetID", entry._assetID}, {"_instancedData", std::move(d)}});
    }
    return json{{"_instancedMetaDataList", std::move(list)}}.dump();
}

// Copies each group, so the clone's matrices and bounds can change on their own. The table is not
// copied: syncMetaDataList2Dic has to run on the clone before Find can return its groups.
std::shared_ptr<engine::Asset> GPUInstancedMetaDatas::Clone() const {
    auto c = std::make_shared<GPUInstancedMetaDatas>();
    for (const auto& e : _instancedMetaDataList)
        c->_instancedMetaDataList.push_back(
            {e._assetID, e._instancedData ? std::make_shared<GPUInstancedMetaData>(*e._instancedData) : nullptr});
    return c;
}

// Goes through both the list and the table, as either may hold a group the other lacks. A group
// held by both has its assets reported twice.
void GPUInstancedMetaDatas::CollectReferences(std::vector<const engine::Object*>& out) const {
    auto add = [&](const GPUInstancedMetaData* d) {
        if (!d) return;
        for (const engine::Object* o : {static_cast<const engine::Object*>(d->_mat.get()),
                                        static_cast<const engine::Object*>(d->_mesh.get()),
                                        static_cast<const engine::Object*>(d->_lightmap.get()),
                                        static_cast<const engine::Object*>(d->_lightmapDir.get())})
            if (o) out.push_back(o);
    };
    for (const auto& e : _instancedMetaDataList) add(e._instancedData.get());
    for (const auto& [id, d] : metaDatas) add(d.get());
}

// --- decoding ----------------------------------------------------------------

namespace {

// A list of number groups of `width`, at most kMaxSceneryInstances of them.
bool Groups(const json& d, const char* key, size_t width, std::vector<float>& out, std::string& error) {
    // A missing or null key counts as an empty list and is no error.
    auto it = d.find(key);
    if (it == d.end() || it->is_null()) return true;
    if (!it->is_array() || it->size() > static_cast<size_t>(kMaxSceneryInstances)) {
        error = std::string(key) + " is not a list of at most 1023 entries";
        return false;
    }
    // The groups are flattened into one list. Each has exactly `width` numbers, so on success the
    // length is a multiple of `width` and the fixed steps in ReadGroup can't read past the end.
    out.reserve(it->size() * width);
    for (const auto& g : *it) {
        if (!g.is_array() || g.size() != width) {
            error = std::string(key) + " entries need " + std::to_string(width) + " numbers";
            return false;
        }
        for (const auto& v : g) {
            if (!v.is_number()) {
                error = std::string(key) + " holds a value that is not a number";
                return false;
            }
            out.push_back(v.get<float>());
        }
    }
    return true;
}

// A missing or null key leaves `out` as it is, and a value that is no reference fails the
// decoding. A path that resolves to nothing or to another asset type still succeeds, with an empty
// reference.
template <class T>
bool Ref(engine::AssetDecodeInput& in, const json& d, const char* key, engine::Ref<T>& out) {
    auto it = d.find(key);
    if (it == d.end() || it->is_null()) return true;
    const std::string path = engine::decode::AssetRef(*it);
    if (path.empty()) {
        in.error = std::string(key) + " is not an asset reference";
        return false;
    }
    out = dynamic_cast<T*>(in.resolve(path, engine::Type::Of<T>()));
    return true;
}

// Returns null with `in.error` set on the first bad field. It fills `_bounds` but not
// `_instancedBunds`, which syncMetaDataList2Dic derives later.
std::shared_ptr<GPUInstancedMetaData> ReadGroup(engine::AssetDecodeInput& in, const json& d) {
    auto m = std::make_shared<GPUInstancedMetaData>();
    if (!Ref(in, d, "_mat", m->_mat) || !Ref(in, d, "_mesh", m->_mesh) || !Ref(in, d, "_lightmap", m->_lightmap) ||
        !Ref(in, d, "_lightmapDir", m->_lightmapDir))
        return nullptr;
    if (auto r = d.find("_receiveShadow"); r != d.end()) {
        if (!r->is_boolean()) { in.error = "_receiveShadow is not a flag"; return nullptr; }
        m->_receiveShadow = r->get<bool>();
    }
    bool ok = true;
    const int cast = engine::decode::IntField(d, "_castShadow", 1, ok);
    const int count = engine::decode::IntField(d, "_bundCount", 0, ok);
    // The range has to be checked before the cast to CastMode. Here a bad value rejects the group,
    // while SetMetaData just ignores it.
    if (!ok || cast < 0 || cast > 3) { in.error = "_castShadow or _bundCount is not a valid number"; return nullptr; }
    m->_castShadow = static_cast<GPUInstancedMetaData::CastMode>(cast);
    std::vector<float> pos, st, bounds;
    if (!Groups(d, "_instancedPos", 16, pos, in.error) || !Groups(d, "_instancedLightMap_ST", 4, st, in.error) ||
        !Groups(d, "_bounds", 4, bounds, in.error))
        return nullptr;
    // Matrix k starts at number 16 * k, so m[2][1] of the second matrix is read from index 25.
    for (size_t i = 0; i < pos.size(); i += 16) {
        Matrix4x4 mat;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) mat.m[r][c] = pos[i + r * 4 + c];
        m->_instancedPos.push_back(mat);
    }
    for (size_t i = 0; i < st.size(); i += 4) m->_instancedLightMap_ST.push_back({st[i], st[i + 1], st[i + 2], st[i + 3]});
    for (size_t i = 0; i < bounds.size(); i += 4) m->_bounds.push_back({{bounds[i], bounds[i + 1], bounds[i + 2]}, bounds[i + 3]});
    // The count indexes every list: never past any of them.
    m->_bundCount = std::clamp(count, 0, kMaxSceneryInstances);
    return m;
}

// One malformed group fails the whole asset instead of being left out. A missing or null list is
// valid and gives an empty asset.
std::shared_ptr<engine::Asset> DecodeSceneryMetaData(engine::AssetDecodeInput& in) {
    auto a = std::make_shared<GPUInstancedMetaDatas>();
    auto it = in.meta.find("_instancedMetaDataList");
    if (it == in.meta.end() || it->is_null()) return a;
    // The size is checked before any group is read, so an oversized list costs no decoding work.
    if (!it->is_array() || it->size() > static_cast<size_t>(kMaxSceneryGroups)) {
        in.error = "_instancedMetaDataList is not a list of at most 4096 groups";
        return nullptr;
    }
    for (const auto& e : *it) {
        if (!e.is_object()) { in.error = "a scenery group is not an object"; return nullptr; }
        bool ok = true;
        InstanceData entry;
        entry._assetID = engine::decode::IntField(e, "_assetID", 0, ok);
        if (!ok) { in.error = "_assetID is not a number"; return nullptr; }
        // Absent or null data is allowed: the entry keeps its ID and a null group, which the sync
        // methods, Clone and ToJsonText all handle.
        if (auto d = e.find("_instancedData"); d != e.end() && !d->is_null()) {
            if (!d->is_object()) { in.error = "_instancedData is not an object"; return nullptr; }
            entry._instancedData = ReadGroup(in, *d);
            if (!entry._instancedData) return nullptr;
        }
        a->_instancedMetaDataList.push_back(std::move(entry));
    }
    return a;
}

}  // namespace

// Has to run before the first asset of this kind is decoded, since it ties the kind to
// DecodeSceneryMetaData.
void RegisterSceneryMetaDataKind() {
    engine::RegisterAssetDecoder({kSceneryMetaDataKind, "GPUInstancedMetaDatas", GPUInstancedMetaDatas::kClassName,
                                  &DecodeSceneryMetaData});
}

}  // namespace vaskor::animation

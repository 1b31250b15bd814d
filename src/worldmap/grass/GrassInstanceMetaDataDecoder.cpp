// Decoder of the baked grass asset (GrassInstanceMetaData.h). The asset is
// downloaded content: counts are capped before anything is allocated, and a
// malformed batch, cell or element is skipped with a log line. A skipped
// batch keeps its place (an empty slot) so the grid's instance ids still name
// the batches after it.
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

#include "engine/AssetDecoder.h"
#include "engine/Console.h"
#include "engine/Type.h"
#include "worldmap/grass/GrassInstanceMetaData.h"

namespace vaskor::worldmap::grass {

namespace {

using nlohmann::json;
// Each list has its own cap too; 64 full lists of 65536 indices reach this total exactly, and a
// further index is refused.
constexpr size_t kMaxGrassIndices = 1 << 22;  // all elements of the asset

void Skip(const engine::AssetDecodeInput& in, const std::string& what) {
    engine::Debug::LogWarning("Grass data " + std::string(in.path) + ": " + what + " skipped");
}

// A finite number under `key`, or `def` when absent; false for anything else.
bool FloatField(const json& j, const char* key, float& out) {
    auto it = j.find(key);
    // An absent key leaves `out` as the caller set it, so the member's initial value stands, such
    // as 0.5 for _windIntensity_x.
    if (it == j.end()) return true;
    if (!it->is_number()) return false;
    const float v = it->get<float>();
    // A number such as 1e39 parses as JSON but becomes infinite as a float, so the test comes
    // after the conversion.
    if (!std::isfinite(v)) return false;
    out = v;
    return true;
}

// A missing key, an empty path and an asset that is not a T all give null, which ReadBatch stores
// without rejecting the batch.
template <class T>
T* Resolve(engine::AssetDecodeInput& in, const json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end()) return nullptr;
    const std::string path = engine::decode::AssetRef(*it);
    if (path.empty()) return nullptr;
    return dynamic_cast<T*>(in.resolve(path, engine::Type::Of<T>()));
}

// Checks run from the placements through the plain values to the asset references, so a rejected
// batch never asks for its mesh, material or texture. Without `_positions` the batch is kept with
// no placements.
std::shared_ptr<GrassInstanceData> ReadBatch(engine::AssetDecodeInput& in, const json& j, size_t at) {
    const std::string name = "batch " + std::to_string(at);
    if (!j.is_object()) { Skip(in, name + " (not an object)"); return nullptr; }
    auto b = std::make_shared<GrassInstanceData>();
    if (auto p = j.find("_positions"); p != j.end()) {
        if (!p->is_array() || p->size() % 16 != 0) { Skip(in, name + " (placements are not 16 numbers each)"); return nullptr; }
        if (p->size() / 16 > kMaxGrassPlacements) { Skip(in, name + " (too many placements)"); return nullptr; }
        b->_positions.resize(p->size() / 16);
        for (size_t k = 0; k < p->size(); ++k) {
            const json& v = (*p)[k];
            if (!v.is_number() || !std::isfinite(v.get<float>())) { Skip(in, name + " (a placement is not numbers)"); return nullptr; }
            // Number 23, for example, belongs to matrix 23 / 16 = 1, and its place 7 there is row
            // 7 / 4 = 1, column 3.
            b->_positions[k / 16].m[(k % 16) / 4][k % 4] = v.get<float>();
        }
    }
    bool ok = true;
    // Read just to reject a value of the wrong kind; the number itself is cleared below.
    b->_drawCount = engine::decode::IntField(j, "_drawCount", 0, ok);
    if (auto d = j.find("_dataDone"); d != j.end()) {
        if (!d->is_boolean()) ok = false;
        else b->_dataDone = d->get<bool>();
    }
    ok = ok && FloatField(j, "_globalWindFrequency_x", b->_globalWindFrequency_x) &&
         FloatField(j, "_windIntensity_x", b->_windIntensity_x) && FloatField(j, "_windFrequency_x", b->_windFrequency_x) &&
         FloatField(j, "_globalWindFrequency_y", b->_globalWindFrequency_y) &&
         FloatField(j, "_windIntensity_y", b->_windIntensity_y) && FloatField(j, "_windFrequency_y", b->_windFrequency_y);
    float wv[4] = {b->_windVector.x, b->_windVector.y, b->_windVector.z, b->_windVector.w};
    ok = ok && engine::decode::FixedFloats(j, "_windVector", wv, 4);
    if (!ok) { Skip(in, name + " (a value of the wrong kind)"); return nullptr; }
    b->_windVector = {wv[0], wv[1], wv[2], wv[3]};
    b->_drawCount = 0;  // a pass fills it
    b->_mesh = Resolve<engine::Mesh>(in, j, "_mesh");
    b->_mat = Resolve<engine::Material>(in, j, "_mat");
    b->_heightTexture = Resolve<engine::Texture2D>(in, j, "_heightTexture");
    return b;
}

// Gives null for a null or malformed cell and an empty record when the cell has no element list.
// `indices` is the running total over the whole asset, so many short lists are held to the same
// limit as a few long ones.
std::shared_ptr<GridData> ReadCell(engine::AssetDecodeInput& in, const json& j, size_t& indices) {
    if (j.is_null()) return nullptr;
    if (!j.is_object()) { Skip(in, "a grid cell (not an object)"); return nullptr; }
    auto cell = std::make_shared<GridData>();
    auto list = j.find("_gridData");
    if (list == j.end() || list->is_null()) return cell;
    if (!list->is_array()) { Skip(in, "a grid cell (elements are not a list)"); return nullptr; }
    if (list->size() > kMaxGrassBatches) { Skip(in, "a grid cell (too many elements)"); return nullptr; }
    for (const json& e : *list) {
        bool ok = e.is_object();
        ElementData el;
        // A missing id becomes -1, which the culling pass skips as outside the list.
        if (ok) el._instanceID = engine::decode::IntField(e, "_instanceID", -1, ok);
        auto idx = ok ? e.find("_posIndexList") : e.end();
        if (ok && idx != e.end() && !idx->is_null()) {
            ok = idx->is_array() && idx->size() <= kMaxGrassCellIndices && indices + idx->size() <= kMaxGrassIndices;
            if (ok) {
                el._posIndexList.reserve(idx->size());
                for (const json& v : *idx) {
                    // One bad index drops the whole element, not just itself. Whether an index
                    // lies inside its batch is not tested here; AddDrawGrass ignores those that do
                    // not.
                    if (!v.is_number_integer()) { ok = false; break; }
                    el._posIndexList.push_back(v.get<int>());
                }
            }
        }
        if (!ok) { Skip(in, "a grid element"); continue; }
        indices += el._posIndexList.size();
        cell->_gridData.push_back(std::move(el));
    }
    return cell;
}

// Fills the stored form only; SyncDataArrayToList and SyncSerilizeGridData2Array then make the
// working one. A wrong overall shape, bound or size sets in.error and fails the whole asset, while
// a bad batch, column, cell or element is skipped on its own.
std::shared_ptr<engine::Asset> DecodeGrass(engine::AssetDecodeInput& in) {
    auto a = std::make_shared<GrassInstanceMetaData>();
    const json& m = in.meta;
    if (auto d = m.find("_datas"); d != m.end() && !d->is_null()) {
        if (!d->is_array()) { in.error = "_datas is not a list"; return nullptr; }
        if (d->size() > kMaxGrassBatches) { in.error = "more than 4096 grass batches"; return nullptr; }
        // Set for an empty list as well: SyncDataArrayToList then clears the working list, whereas
        // an absent or null `_datas` leaves it untouched.
        a->_hasDatas = true;
        a->_datas.reserve(d->size());
        for (size_t i = 0; i < d->size(); ++i) a->_datas.push_back(ReadBatch(in, (*d)[i], i));
    }
    const bool floats = FloatField(m, "_max_z", a->_max_z) && FloatField(m, "_min_z", a->_min_z) &&
                        FloatField(m, "_max_x", a->_max_x) && FloatField(m, "_min_x", a->_min_x) &&
                        FloatField(m, "_wide_x", a->_wide_x) && FloatField(m, "_height_z", a->_height_z);
    if (!floats) { in.error = "a grass bound is not a finite number"; return nullptr; }
    bool ok = true;
    a->_gridWide = engine::decode::IntField(m, "_gridWide", 0, ok);
    a->_gridHeight = engine::decode::IntField(m, "_gridHeight", 0, ok);
    if (!ok) { in.error = "grid sizes are not integers"; return nullptr; }
    // The same limit SyncSerilizeGridData2Array applies, so sizes accepted here pass there: 4096
    // by 1024 just fits, 4097 by 1024 does not.
    if (a->_gridWide < 0 || a->_gridHeight < 0 ||
        static_cast<long long>(a->_gridWide) * a->_gridHeight > kMaxGrassCells) {
        in.error = "grid size out of range";
        return nullptr;
    }
    if (auto g = m.find("_serilizeGridDatas"); g != m.end() && !g->is_null()) {
        if (!g->is_array()) { in.error = "_serilizeGridDatas is not a list"; return nullptr; }
        long long cells = 0;
        size_t indices = 0;
        a->_hasSerilizeGridDatas = true;
        for (const json& col : *g) {
            TwoArray column;
            auto grids = col.is_object() ? col.find("_grids") : col.end();
            const bool shaped = col.is_object() && (grids == col.end() || grids->is_null() || grids->is_array());
            // A skipped column is still added, empty, so the columns after it keep their place.
            if (!shaped) Skip(in, "a grid column");
            if (shaped && grids != col.end() && grids->is_array()) {
                cells += static_cast<long long>(grids->size());
                if (cells > kMaxGrassCells) { in.error = "too many grid cells"; return nullptr; }
                column._grids.reserve(grids->size());
                for (const json& c : *grids) column._grids.push_back(ReadCell(in, c, indices));
            }
            // Each column counts as one more, so a long list of empty columns is bounded too: 3
            // columns of 2 cells count 9.
            if (++cells > kMaxGrassCells) { in.error = "too many grid cells"; return nullptr; }
            a->_serilizeGridDatas.push_back(std::move(column));
        }
    }
    // Column counts are not compared with _gridWide and _gridHeight here;
    // SyncSerilizeGridData2Array does that and records it in _gridConsistent.
    return a;
}

}  // namespace

void RegisterGrassAssetKind() {
    engine::RegisterAssetDecoder(
        {kGrassMetaDataKind, "GrassInstanceMetaData", GrassInstanceMetaData::kClassName, &DecodeGrass});
}

}  // namespace vaskor::worldmap::grass

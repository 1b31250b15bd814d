/*
 * Picks the grass placements a camera can see and builds the cell grid used for it.
 * BakeGrassGridData sorts the placements of each batch into square cells and puts the grid and its
 * bounds in the metadata. VisibleDrawGrassExtractCalculate sends rays through the four screen
 * corners to the terrain plane, boxes the hits, clamps the box to the baked bounds and turns it
 * into a range of cells. The indices in those cells go to AddDrawGrass, which fills each batch's
 * draw buffer. Both read the working form, so stored data must be synced into it first.
 */
#include "worldmap/grass/GrassOptimCalculate.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/Console.h"
#include "engine/Format.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "worldmap/grass/GrassGenerator.h"
#include "worldmap/grass/GrassInstanceMetaData.h"
#include "worldmap/grass/GrassLogTexts.h"

namespace vaskor::worldmap::grass {

namespace {
// The largest finite float, used both to start a minimum or maximum search and as the place of a
// screen corner that misses the ground.
constexpr float kFar = 3.4028235e38f;

// A cell coordinate from a fraction of the grid, truncated toward zero; a
// value that is not finite reads as -1 (outside).
int ToCell(double v) {
    if (!std::isfinite(v)) return -1;
    // Converting a double outside int's range is undefined, so such values are held at the limits.
    // Inside it, 1.6 gives 1 and -0.5 gives 0.
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}
}  // namespace

GrassOptimCalculate::GrassOptimCalculate(GrassInstanceMetaData* _metadata, GrassGenerator* _gen)
    : meta_(_metadata), gen_(_gen) {}

// Records the screen size and its four corners in pixels. The culling pass calls it again when the
// camera's size differs, so the corners follow a resize; without a camera the sizes are zero.
void GrassOptimCalculate::Init() {
    engine::Camera* cam = gen_ ? gen_->_cam.get() : nullptr;
    _pixelWidth = cam ? cam->pixelWidth() : 0;
    _pixelHeight = cam ? cam->pixelHeight() : 0;
    const float w = static_cast<float>(_pixelWidth), h = static_cast<float>(_pixelHeight);
    _oo = {0, 0, 0};
    _rd = {w, 0, 0};
    _ru = {w, h, 0};
    _lu = {0, h, 0};
}

// Solves for the distance t along the ray at which it meets the plane. From (3, 10, 4) straight
// down to a plane at height 0 with its normal up, t is -10 / -1 = 10 and the point (3, 0, 4). A
// ray parallel to the plane or pointing away from it yields the zero vector, which the caller
// takes as no hit.
void GrassOptimCalculate::GetIntersectPoint(engine::Vector3 _planPos, engine::Vector3 _planNormal,
                                            const engine::Ray& _ray, engine::Vector3& _pos) {
    const float d = engine::Vector3::Dot(_planNormal, _ray.direction);
    if (d != 0) {
        const float t = engine::Vector3::Dot(_planNormal, _planPos - _ray.origin) / d;
        if (t >= 0) {
            _pos = _ray.origin + _ray.direction * t;
            return;
        }
    }
    _pos = {0, 0, 0};
}

// Replaces the four ground points by the corners of the box around them along x and z. Points with
// x of 2, 8, 10 and 0 give both left corners x 0 and both right corners x 10. Heights are not
// touched.
void GrassOptimCalculate::RecalculateViewRect(engine::Vector3& _ooPos, engine::Vector3& _rdPos,
                                              engine::Vector3& _ruPos, engine::Vector3& _luPos) {
    _xmax = -kFar, _xmin = kFar, _zmax = -kFar, _zmin = kFar;
    for (const engine::Vector3* p : {&_ooPos, &_rdPos, &_ruPos, &_luPos}) {
        _xmax = GetMaxValue(_xmax, p->x);
        _xmin = GetMinValue(_xmin, p->x);
        _zmax = GetMaxValue(_zmax, p->z);
        _zmin = GetMinValue(_zmin, p->z);
    }
    _ooPos.x = _xmin, _ooPos.z = _zmin;
    _rdPos.x = _xmax, _rdPos.z = _zmin;
    _ruPos.x = _xmax, _ruPos.z = _zmax;
    _luPos.x = _xmin, _luPos.z = _zmax;
}

// Pulls each corner into the baked bounds. A view wholly beyond one side collapses onto that edge,
// which later gives equal first and last cells and so draws nothing.
void GrassOptimCalculate::EdgeDealwith(float _max_x, float _min_x, float _max_z, float _min_z, engine::Vector3& _ooPos,
                                       engine::Vector3& _rdPos, engine::Vector3& _ruPos, engine::Vector3& _luPos) {
    for (engine::Vector3* p : {&_ooPos, &_rdPos, &_ruPos, &_luPos}) {
        if (p->x < _min_x) p->x = _min_x;
        if (p->x > _max_x) p->x = _max_x;
        if (p->z < _min_z) p->z = _min_z;
        if (p->z > _max_z) p->z = _max_z;
    }
}

bool GrassOptimCalculate::IntersectCheck(engine::Vector3 _normal, engine::Vector3 _pos, const engine::Ray& _ray,
                                         float& _t) {
    const float d = engine::Vector3::Dot(_normal, _ray.direction);
    if (d < 0) return false;
    _t = engine::Vector3::Dot(_normal, _pos - _ray.origin) / d;
    return true;
}

bool GrassOptimCalculate::IntersectJugment(engine::Vector3 _normal, engine::Vector3 _pos, const engine::Ray& _ray,
                                           float& _inter_t, float& _t) {
    // Always the left edge plane, as the edge tests have it.
    const bool hit = IntersectCheck(_normal_l, _min_x_Pos, _ray, _inter_t);
    if (hit && _inter_t > 0 && _inter_t < _t) _t = _inter_t;
    return hit;
}

engine::Vector3 GrassOptimCalculate::GetRectEdgeVertexFaceIntersectPoint(float _max_x, float _min_x, float _max_z,
                                                                         float _min_z, const engine::Ray& _ray,
                                                                         engine::Vector3& _pos) {
    _max_x_Pos = {_max_x, 0, 0};
    _min_x_Pos = {_min_x, 0, 0};
    _max_z_Pos = {0, 0, _max_z};
    _min_z_Pos = {0, 0, _min_z};
    float t = kFar, inter = 0;
    IntersectJugment(_normal_l, _min_x_Pos, _ray, inter, t);
    IntersectJugment(_normal_r, _max_x_Pos, _ray, inter, t);
    IntersectJugment(_normal_d, _min_z_Pos, _ray, inter, t);
    IntersectJugment(_normal_u, _max_z_Pos, _ray, inter, t);
    // t still at kFar means no crossing was kept, and the ray's origin is used. Only x and z are
    // written; the caller's y stays.
    const engine::Vector3 p = t < kFar ? _ray.GetPoint(t) : _ray.origin;
    _pos.x = p.x;
    _pos.z = p.z;
    return _pos;
}

void GrassOptimCalculate::VisibleDrawGrassExtractCalculate() {
    GrassInstanceMetaData* meta = meta_.get();
    engine::Camera* cam = gen_ ? gen_->_cam.get() : nullptr;
    if (!meta) return;
    _max_z = meta->_max_z, _min_z = meta->_min_z, _max_x = meta->_max_x, _min_x = meta->_min_x;
    _wide_x = meta->_wide_x, _height_z = meta->_height_z;
    _gridWide = meta->_gridWide, _gridHeight = meta->_gridHeight;
    intersect = false;
    _min_h = _max_h = _min_v = _max_v = -1;

    if (cam) {
        if (cam->pixelWidth() != _pixelWidth || cam->pixelHeight() != _pixelHeight) Init();
        _ooRay = cam->ScreenPointToRay(_oo);
        _rdRay = cam->ScreenPointToRay(_rd);
        _ruRay = cam->ScreenPointToRay(_ru);
        _luRay = cam->ScreenPointToRay(_lu);
        engine::Transform* terrain = gen_->_terrain.get();
        const engine::Vector3 plane = terrain ? terrain->position() : engine::Vector3{0, 0, 0};
        struct Corner { const engine::Ray* ray; engine::Vector3* pos; float farX, farZ; };
        const Corner corners[4] = {{&_ooRay, &_ooPos, -kFar, -kFar}, {&_rdRay, &_rdPos, kFar, -kFar},
                                   {&_ruRay, &_ruPos, kFar, kFar}, {&_luRay, &_luPos, -kFar, kFar}};
        // A corner that misses the ground is moved out to its own far side. If both upper corners
        // miss, x spans the whole area once clamped, and z runs from the smaller z of the lower
        // hits up to _max_z.
        for (const Corner& c : corners) {
            GetIntersectPoint(plane, _normal, *c.ray, *c.pos);
            if (*c.pos == engine::Vector3{0, 0, 0}) {
                c.pos->x = c.farX;
                c.pos->z = c.farZ;
            } else {
                intersect = true;
            }
        }
    }

    // The range is only worked out over a grid that can be divided: a flat
    // area (zero width or depth), bounds that are not finite or a grid whose
    // stored columns disagree with its sizes draws nothing.
    const bool divisible = std::isfinite(_wide_x) && std::isfinite(_height_z) && _wide_x > 0 && _height_z > 0 &&
                           std::isfinite(_min_x) && std::isfinite(_min_z) && _gridWide > 0 && _gridHeight > 0 &&
                           meta->gridUsable();
    if (intersect && divisible) {
        RecalculateViewRect(_ooPos, _rdPos, _ruPos, _luPos);
        EdgeDealwith(_max_x, _min_x, _max_z, _min_z, _ooPos, _rdPos, _ruPos, _luPos);
        // Maps a position to a cell by its fraction of the area: with _wide_x 20 and 3 columns, a
        // corner 5 past _min_x gives 5 / 20 * 2 = 0.5, cell 0, and one 20 past it gives cell 2.
        _min_h = ToCell((static_cast<double>(_ooPos.x) - _min_x) / _wide_x * (_gridWide - 1));
        _max_h = ToCell((static_cast<double>(_rdPos.x) - _min_x) / _wide_x * (_gridWide - 1));
        _min_v = ToCell((static_cast<double>(_ooPos.z) - _min_z) / _height_z * (_gridHeight - 1));
        _max_v = ToCell((static_cast<double>(_luPos.z) - _min_z) / _height_z * (_gridHeight - 1));
    }

    // Must come before the early return, so that a view without grass leaves no count from the
    // previous pass.
    for (const auto& b : meta->_metaDataList)
        if (b) b->ResetDrawCount();

    if (_min_h < 0 || _max_h <= 0 || _max_h == _min_h || _min_v < 0 || _max_v <= 0 || _max_v == _min_v ||
        !intersect || _max_h < _min_h || !divisible)
        return;

    const auto& list = meta->_metaDataList;
    // _wide_x is stored apart from _min_x and _max_x, so the computed cell may lie past the grid
    // when they disagree.
    const int lastH = _max_h < _gridWide ? _max_h : _gridWide - 1;
    const int lastV = _max_v < _gridHeight ? _max_v : _gridHeight - 1;
    for (int h = _min_h; h <= lastH; ++h)
        for (int v = _min_v; v <= lastV; ++v) {
            const GridData* cell = meta->CellAt(h, v);
            if (!cell) continue;
            for (const ElementData& e : cell->_gridData) {
                // Ids come from the stored grid and are not checked against the list on decoding;
                // an empty slot below stands for a batch that was skipped.
                if (e._instanceID < 0 || e._instanceID >= static_cast<int>(list.size())) continue;
                GrassInstanceData* b = list[e._instanceID].get();
                if (!b) continue;
                for (int i : e._posIndexList) b->AddDrawGrass(i);
            }
        }
}

void GrassOptimCalculate::BakeGrassGridData() {
    GrassInstanceMetaData* meta = meta_.get();
    if (!meta || !gen_) return;
    engine::Debug::LogError(engine::FormatV(grass_text::kBakeObjects, gen_->PlantedGrassCount()));
    float minX = kFar, maxX = -kFar, minZ = kFar, maxZ = -kFar;
    bool any = false;
    for (const auto& b : meta->_metaDataList) {
        if (!b) continue;
        for (const engine::Matrix4x4& m : b->_positions) {
            const engine::Vector3 p = m.GetPosition();
            minX = GetMinValue(minX, p.x), maxX = GetMaxValue(maxX, p.x);
            minZ = GetMinValue(minZ, p.z), maxZ = GetMaxValue(maxZ, p.z);
            any = true;
        }
    }
    if (!any) minX = maxX = minZ = maxZ = 0;  // no grass: an empty one-cell grid
    const float wide = maxX - minX, height = maxZ - minZ;
    const float unit = static_cast<float>(gen_->_unitLength);
    // One more than the whole units that fit, so the farthest placement has a cell: 25 wide with a
    // unit of 10 gives 2 + 1 = 3 columns. A unit of zero or less gives -1 and is refused below,
    // before the old grid is touched.
    const double cols = unit > 0 ? std::trunc(wide / unit) + 1.0 : -1.0;
    const double rows = unit > 0 ? std::trunc(height / unit) + 1.0 : -1.0;
    if (!std::isfinite(cols) || !std::isfinite(rows) || cols < 1 || rows < 1 || cols * rows > kMaxGrassCells) {
        engine::Debug::LogError("grass bake: unit length " + std::to_string(gen_->_unitLength) +
                                " gives no usable grid over the placements");
        return;
    }
    const int columns = static_cast<int>(cols), rowCount = static_cast<int>(rows);
    engine::Debug::LogError(engine::FormatV(grass_text::kBakeSizes, wide, height, columns, rowCount));
    // The size was checked above, so this cannot refuse it and the slots written below exist. It
    // does not set the bounds, which follow.
    meta->GeneratorGridData(columns, rowCount);
    meta->_max_x = maxX, meta->_min_x = minX, meta->_max_z = maxZ, meta->_min_z = minZ;
    meta->_wide_x = wide, meta->_height_z = height;

    const auto& list = meta->_metaDataList;
    // Empty slots are counted too, since the culling pass looks batches up by their place in the
    // list.
    for (int id = 0; id < static_cast<int>(list.size()); ++id) {
        if (!list[id]) continue;
        const auto& pos = list[id]->_positions;
        for (int i = 0; i < static_cast<int>(pos.size()); ++i) {
            const engine::Vector3 p = pos[i].GetPosition();
            const int c = std::min(static_cast<int>((p.x - minX) / unit), columns - 1);
            const int r = std::min(static_cast<int>((p.z - minZ) / unit), rowCount - 1);
            auto& cell = meta->_grassGridDatas[static_cast<size_t>(c) * rowCount + r];
            if (!cell) cell = std::make_shared<GridData>();
            ElementData* into = nullptr;
            for (ElementData& e : cell->_gridData) {
                if (e._instanceID != id) continue;
                bool holds = false;
                for (int k : e._posIndexList) holds = holds || k == i;
                if (!holds) { into = &e; break; }
            }
            // Placements 0 and 4 of batch 0 in one cell end up as a single element {0, {0, 4}}:
            // the first creates it, the second is appended.
            if (into) into->_posIndexList.push_back(i);
            else cell->_gridData.push_back({id, {i}});
        }
    }
    // The stored form still holds the empty columns GeneratorGridData made, so the filled cells
    // are copied there.
    meta->SyncArrayGridData2Serilize();
    int cells = 0, indices = 0;
    for (const auto& cell : meta->_grassGridDatas) {
        if (!cell || cell->_gridData.empty()) continue;
        ++cells;
        for (const ElementData& e : cell->_gridData) indices += static_cast<int>(e._posIndexList.size());
    }
    engine::Debug::LogError(engine::FormatV(grass_text::kBakeCounts, cells, indices));
}

}  // namespace vaskor::worldmap::grass

#pragma once
// The grass culling: each pass casts rays through the four screen corners
// of the grass camera onto the ground plane, takes the rectangle round the
// hits (a missed corner goes to the far corner of its side), clamps it to
// the grass bounds and fills every batch's draw buffer with the placements
// of the cells inside. Also the grid bake, which sorts the placements into
// cells of the bake's unit length.

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Ray.h"

namespace vaskor::worldmap::grass {

class GrassGenerator;
class GrassInstanceMetaData;

class GrassOptimCalculate {
public:
    GrassOptimCalculate(GrassInstanceMetaData* _metadata, GrassGenerator* _gen);

    GrassInstanceMetaData* metadata() const { return meta_.get(); }

    // Takes the camera's pixel size and the screen corners at it.
    void Init();
    // Sorts every placement of the working list into the grid; logs the
    // sizes and counts.
    void BakeGrassGridData();
    // Fills each batch's draw buffer from the cells under the camera's view.
    void VisibleDrawGrassExtractCalculate();

    // Ground hit of a ray; (0, 0, 0) when it runs parallel or away.
    static void GetIntersectPoint(engine::Vector3 _planPos, engine::Vector3 _planNormal, const engine::Ray& _ray,
                                  engine::Vector3& _pos);
    void RecalculateViewRect(engine::Vector3& _ooPos, engine::Vector3& _rdPos, engine::Vector3& _ruPos,
                             engine::Vector3& _luPos);
    static void EdgeDealwith(float _max_x, float _min_x, float _max_z, float _min_z, engine::Vector3& _ooPos,
                             engine::Vector3& _rdPos, engine::Vector3& _ruPos, engine::Vector3& _luPos);
    static float GetMaxValue(float _value0, float _value1) { return _value0 > _value1 ? _value0 : _value1; }
    static float GetMinValue(float _value0, float _value1) { return _value0 < _value1 ? _value0 : _value1; }
    static bool IntersectCheck(engine::Vector3 _normal, engine::Vector3 _pos, const engine::Ray& _ray, float& _t);
    bool IntersectJugment(engine::Vector3 _normal, engine::Vector3 _pos, const engine::Ray& _ray, float& _inter_t,
                          float& _t);
    engine::Vector3 GetRectEdgeVertexFaceIntersectPoint(float _max_x, float _min_x, float _max_z, float _min_z,
                                                        const engine::Ray& _ray, engine::Vector3& _pos);

    // Screen corners and the pixel size they were taken at.
    engine::Vector3 _oo{0, 0, 0}, _rd, _ru, _lu;
    int _pixelWidth = 0, _pixelHeight = 0;
    engine::Ray _ooRay, _rdRay, _ruRay, _luRay;
    engine::Vector3 _normal{0, 1, 0};
    engine::Vector3 _ooPos, _rdPos, _ruPos, _luPos;
    bool intersect = false;
    float _max_z = 0, _min_z = 0, _max_x = 0, _min_x = 0, _wide_x = 0, _height_z = 0;
    int _gridWide = 0, _gridHeight = 0;
    int _min_h = 0, _max_h = 0, _min_v = 0, _max_v = 0;
    float _xmax = 0, _xmin = 0, _zmax = 0, _zmin = 0;
    engine::Vector3 _rectPos[4];
    engine::Vector3 _normal_l{1, 0, 0}, _normal_r{-1, 0, 0}, _normal_d{0, 0, 1}, _normal_u{0, 0, -1};
    engine::Vector3 _max_x_Pos, _min_x_Pos, _max_z_Pos, _min_z_Pos;

private:
    engine::Ref<GrassInstanceMetaData> meta_;
    GrassGenerator* gen_;
};

}  // namespace vaskor::worldmap::grass

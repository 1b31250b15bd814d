#pragma once
// A node of the adventure map, as the component on a copy of the node
// template: a base cell, a shape (the cells of its cell template, drawn
// under "Shape"), a facing in steps of 10 degrees, a height above the
// terrain, and optionally an object (a model with a ring of cells under
// "Closed") and a trigger (a set of cells around the base).
//
// The template carries the children "Arrow" (the facing) and "Flag" (shown
// while the node has no object); the node makes "Shape", "Closed" and
// "Object" when it wakes.
//
// The node keeps its own copy of its record; ToData answers it with the
// trigger cells, the ring, the height and the area refreshed.

#include <cstdint>
#include <memory>
#include <vector>

#include "authoring/AdventureMap.h"
#include "authoring/MapGrid.h"
#include "authoring/MapObject.h"
#include "authoring/MapTrigger.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace vaskor::tools {

class MapNode : public engine::MonoBehaviour {
public:
    static constexpr std::string_view kClassName = "com.vaskor.tools.MapNode";
    std::string_view ClassName() const override { return kClassName; }
    static constexpr std::string_view kBaseMarkerName = "0-0:0";

    MapNode();
    ~MapNode() override;

    // Places the node on its record's base cell and builds it. False (with
    // an error) when the record's base cell lies outside the grid: such a
    // node cannot stand anywhere and the manager drops it.
    bool Init(const MapNodeData& record);
    void SetBaseGrid(MapGrid* grid);
    void SetDir(int32_t dir);
    void Rotate();
    float offsetY() const { return offsetY_; }
    // Rounded to 2 decimals, halves to even; moves the flag, the arrow and
    // the object to that local height.
    void set_offsetY(float v);
    // The terrain height under `pos`, when the terrain probe hits.
    void SetOffsetY(engine::Vector3 pos);
    void RefreshOffsetY() { set_offsetY(data.offsetY); }
    void RefreshScale();
    void ResetGrids();
    void ChangeGridType() {
        ResetGrids();
        Refresh();
    }
    void Refresh();
    void SetObject(int32_t objType, int32_t objId);
    void SetTrigger(int32_t triggerId, const std::vector<V2Int>& triggerArea);
    void SetTrigger(int32_t triggerId) { SetTrigger(triggerId, {}); }
    void AddTriggerArea(const MapGrid* grid);
    void SetObjectVisible(bool visible);
    void SetTriggerVisible(bool visible);
    // Drags the node to the cell nearest a world position.
    void OnMove(engine::Vector3 worldPos);
    const MapNodeData& ToData();

    static engine::Vector3 CalcPos(int32_t row, int32_t col);
    std::vector<V2Int> GetOccupyArea() const;
    std::vector<V2Int> GetWarnningArea() const;
    static V2Int CalcRowCol(float x, float z);
    // Forgets the base cell (which forgets the node) and the shape cells,
    // and disposes the trigger. The scene object stays.
    void Dispose();

    bool IsMonster() const { return mObject && mObject->IsMonster(); }
    MapObject* object() const { return mObject.get(); }
    MapTrigger* trigger() const { return mTrigger.get(); }

    MapNodeData data;
    std::unique_ptr<MapObject> mObject;
    std::unique_ptr<MapTrigger> mTrigger;
    std::vector<engine::Ref<MapGrid>> grids;
    engine::Ref<MapGrid> baseGrid;
    int32_t offsetZ = 0;
    engine::Ref<engine::GameObject> goDirection, goFlag, goShape, goClosed, goObject;

protected:
    void Awake() override;

private:
    void PlaceChildrenAt(float y);
    MapGrid* NewShapeCell(std::string name, int32_t row, int32_t col, engine::Vector3 localPos);

    float offsetY_ = 0;
};

}  // namespace vaskor::tools

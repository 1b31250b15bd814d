#pragma once
// The nodes of one kind as scene objects: each node is an object carrying a
// HexMapEditor.MapNode under the container's root object `trans`, indexed by
// id and by cell, and listed in id order with a display text each.
//
// Placement: a node may stand on a cell inside the map that holds no other
// node (the node-to-node conflict rules of a_Util are not applied here).
// A refused placement creates nothing; index lookups that find nothing
// answer 0, other lookups none.
//
// Ids are unique: a record whose id another node holds is refused with a
// warning (Add creates nothing; ReFreshChild indexes the first object of an
// id and destroys the later ones).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "authoring/hexmap/a_Layout.h"
#include "authoring/hexmap/a_MapNode.h"
#include "engine/MathInt.h"
#include "engine/Object.h"

namespace engine {
class Transform;
}

namespace vaskor::authoring::hexmap::HexMapEditor {

class a_MapDataContainer : public a_IValid {
public:
    static constexpr int32_t MinID = 1;
    static constexpr int32_t EmptyIndex = -1;

    a_MapDataContainer(std::optional<a_Layout> layout, engine::Transform* parent, std::string transName, bool showModel);

    // The child named transName under the parent, made when missing.
    engine::Transform* trans();
    const a_Layout& Layout() const { return layout_; }
    // The map the placement test reads (the owner rebuilds its layout).
    void SetLayout(const a_Layout& layout) { layout_ = layout; }
    bool ShowModel() const { return showModel_; }
    bool IsValid() const override { return !nodeIDDict_.empty(); }
    const std::vector<std::string>& selectionList() const { return selections_; }
    std::vector<MapNode*> GetAllNode() const;

    MapNode* GetNodeByIndex(int32_t index) const;
    MapNode* GetNodeByID(int32_t id) const;
    MapNode* GetNodeByPos(engine::Vector3Int cell) const;
    int32_t GetNodeIndex(const MapNode* node) const;
    int32_t GetNodeIndex(int32_t id) const;
    int32_t GetNodeID(const MapNode* node) const;
    int32_t GetNodeID(int32_t index) const;
    std::optional<engine::Vector3Int> GetNodePos(const MapNode* node) const;
    std::optional<engine::Vector3Int> GetNodePos(int32_t index) const;
    static std::string GetNameByPos(engine::Vector2Int oddqPos);

    // Places a node with the record's own id; none when refused (cell
    // outside the map or taken, id taken).
    MapNode* Add(const a_MapNode& data);
    // Places a node with a fresh id; answers its index (0 when refused).
    int32_t Creat(const a_MapNode& data);
    bool TryAdd(const a_MapNode& data) const { return CheckConflict(data, EmptyIndex); }
    MapNode* Instantiate(const a_MapNode& data, bool newNode);
    MapNode* InstantiateNodeAt(engine::Vector3Int cell);
    // A copy of a node's object and record at the same cell, not registered.
    MapNode* CreatTempNodeData(int32_t index);

    void OnNodeNameChange(int32_t index, const std::string& name);
    bool OnNodeIDChange(int32_t& index, int32_t& id);
    void OnNodeModelChange(int32_t index, engine::Object* model);
    static void OnNodeTransformChange(MapNode* node);
    void MoveNode(int32_t index, engine::Vector3Int cell, bool moveArea);
    bool TryMoveNode(int32_t index, engine::Vector3Int cell, bool moveArea) const;
    void AddModel(MapNode* node, engine::Object* model);
    void SetRenderEnable(bool enable);
    static void SetRenderEnable(MapNode* node, bool enable);
    void HideNode(int32_t index);
    void UnHideNode(int32_t index);

    void Delete(MapNode* node);
    void Delete(engine::Vector3Int cell);
    void DeleteByID(int32_t id);
    void DeleteByIndex(int32_t index);
    void Remove(MapNode* node);
    void Clear();
    // Rebuilds the indexes from the node objects under trans; an object
    // whose id an earlier one holds is destroyed (logged).
    void ReFreshChild();
    void ReFreshSclections();
    // Whether the record may stand on its cell, the node at ignroIndex aside.
    bool CheckConflict(const a_MapNode& data, int32_t ignroIndex) const;

private:
    // Indexes the node unless its id or cell is taken.
    void Register(MapNode* node);
    // Whether another node than `self` holds the record's id (logged, naming
    // whether the refused node's object is removed).
    bool IdTaken(const a_MapNode& data, const MapNode* self, bool objectRemoved) const;

    engine::Ref<engine::Transform> parent_;
    std::string transName_;
    engine::Ref<engine::Transform> currentTrans_;
    a_Layout layout_;
    bool showModel_ = true;
    std::vector<engine::Ref<MapNode>> nodeList_;  // by id
    std::map<int32_t, engine::Ref<MapNode>> nodeIDDict_;
    std::unordered_map<engine::Vector3Int, engine::Ref<MapNode>, engine::Vector3IntHash> nodePosDict_;
    std::vector<std::string> selections_;
};

}  // namespace vaskor::authoring::hexmap::HexMapEditor

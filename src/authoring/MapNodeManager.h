#pragma once
// The nodes of the current map: rebuilt from the map file whenever a map
// scene has loaded (EDITOR_SCENE_LOADED), created and deleted on request of
// the panels, and handed back as records (GetNodeData) for the exports.
//
// Nodes are copies of the node template, which must carry the node
// component. The editor's loader yields none, so the manager falls back to
// a cube (logged); a template without the node component makes no node:
// creation answers none with an error. A record whose base cell lies
// outside the grid is dropped with an error. Every creation and deletion
// announces UI_NODE_LIST_UPDATE.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/AdventureMap.h"
#include "authoring/Events.h"
#include "authoring/MapGrid.h"
#include "authoring/MapNode.h"
#include "authoring/Singleton.h"
#include "engine/GameObject.h"

namespace vaskor::tools {

class MapNodeManager : public Singleton<MapNodeManager> {
public:
    static constexpr std::string_view kNodeTemplatePath = "Assets/Tools/AdventureMapEditor/Prefabs/AdventureMapNode.prefab";
    static constexpr std::string_view kLayerName = "build";
    static constexpr std::string_view kNodeLayerName = "NodeLayer";
    static constexpr std::string_view kAlterNodeWindow = "AlterMapNodeWindow";

    // Clears, makes a new node layer and creates the current map file's nodes.
    void InitNodes();
    engine::GameObject* NewNodeLayer();
    // A node from a record (not added to the list); none when refused.
    MapNode* CreateMapNode(const MapNodeData& data);
    // A new node with the next id on `grid`, added to the list; none when refused.
    MapNode* CreateMapNode(std::string name, int32_t nodeType, int32_t triggerType, int32_t objType, int32_t objId,
                           const MapGrid& grid);
    void DelMapNode(MapNode* node);
    MapNode* GetNode(int32_t id) const;
    // Every node's refreshed record, in id order.
    std::vector<MapNodeData> GetNodeData() const;
    void SetNodesVisible(bool visible);
    void SetTriggerVisible(bool visible);
    void SetModelVisible(bool visible);
    void Clear();

    engine::Object* prefabNode() const { return prefab_.ref.get(); }
    void set_prefabNode(engine::Object* t);
    engine::GameObject* nodeLayer() const { return nodeLayer_.get(); }

    int32_t NodeCount = 1;
    int32_t layer = -1;
    int32_t layerMask = 0;
    std::map<int32_t, engine::Ref<MapNode>> nodes;
    engine::Ref<MapNode> curNode;  // the node the panels edit

protected:
    void Init() override;
    void Dispose() override { Clear(); }

private:
    void OnAlterMapNode(IEvent*);
    void OnSceneLoaded(IEvent*) { InitNodes(); }

    struct Held {
        engine::Ref<engine::Object> ref;
        std::shared_ptr<engine::Object> share;  // assets only
    } prefab_;
    engine::Ref<engine::GameObject> nodeLayer_;
};

}  // namespace vaskor::tools

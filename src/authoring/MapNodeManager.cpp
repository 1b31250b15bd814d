/*
 * Owns the table of nodes by id, the template they are copied from and the scene object they hang
 * under. InitNodes clears the old set, makes a new layer and creates one node per record; editor
 * commands add and remove single nodes through the same table. The grid has to be built
 * beforehand, because the layer is placed at MapOffset and each node looks up its base cell in
 * MapGridManager. Changes to the list are announced with UI_NODE_LIST_UPDATE.
 */
#include "authoring/MapNodeManager.h"

#include <algorithm>

#include "authoring/DataManager.h"
#include "authoring/EventManager.h"
#include "authoring/LoaderManager.h"
#include "core/Log.h"
#include "core/MeshUtil.h"
#include "engine/Assets.h"
#include "engine/Transform.h"
#include "engine/render/LayerMask.h"

namespace vaskor::tools {

void MapNodeManager::Init() {
    nodes.clear();
    layer = engine::LayerMask::NameToLayer(kLayerName);
    layerMask = layer >= 0 ? 1 << layer : 0;
    engine::Object* tmpl = LoaderManager::Load<engine::Object>(kNodeTemplatePath);
    if (!tmpl) {
        core::Log::e("无法加载路点资源, 路径: " + std::string(kNodeTemplatePath));
        tmpl = core::GameObjectUtil::CreatePrimitive(engine::PrimitiveType::Cube);
    }
    set_prefabNode(tmpl);
    // The bus keeps the manager alive for its listeners, as the grid's does.
    auto self = Shared();
    EventManager::I().AddListener(Events::MENU_ALTER_MAP_NODE, [self](IEvent* e) { self->OnAlterMapNode(e); });
    EventManager::I().AddListener(Events::EDITOR_SCENE_LOADED, [self](IEvent* e) { self->OnSceneLoaded(e); });
    NodeCount = 1;
}

// Both holds are replaced together, so they refer to the same template. Null clears both, after
// which CreateMapNode logs an error and answers null.
void MapNodeManager::set_prefabNode(engine::Object* t) {
    prefab_.ref = engine::Ref<engine::Object>(t);
    prefab_.share = t ? engine::Share(t) : nullptr;
}

void MapNodeManager::OnAlterMapNode(IEvent*) {
    UIEvent open{std::string(kAlterNodeWindow)};
    EventManager::I().Dispatch(Events::UI_OPEN, &open);
}

void MapNodeManager::InitNodes() {
    Clear();
    // Must precede the loop, since CreateMapNode parents each copy to this layer.
    NewNodeLayer();
    const tpl_adventure_point* file = DataManager::I().curSceneNodeFile.get();
    if (!file || !file->nodes) return;
    int32_t next = NodeCount;
    for (const MapNodeData& data : *file->nodes) {
        // Raised before the checks below, so ids of skipped or failed records are not handed out
        // again either. Ids 1, 5 and 3 leave NodeCount at 6.
        next = std::max(next, data.tmplId + 1);
        if (nodes.contains(data.tmplId)) {
            core::Log::e("MapNodeManager: node id " + std::to_string(data.tmplId) + " appears twice; the later is skipped");
            continue;
        }
        if (MapNode* node = CreateMapNode(data)) nodes[data.tmplId] = engine::Ref<MapNode>(node);
    }
    NodeCount = next;
}

engine::GameObject* MapNodeManager::NewNodeLayer() {
    engine::GameObject* go = engine::GameObject::Create(std::string(kNodeLayerName));
    // At MapOffset a child's local x and z are grid-frame coordinates, which MapNode::OnMove
    // relies on when it sets a local position.
    go->transform()->SetPosition({AdventureConst::MapOffset.x, 0.01f, AdventureConst::MapOffset.z});
    nodeLayer_ = go;
    return go;
}

// Copies the template and lets the node build itself from the record. It does not enter the node
// in nodes; both callers do that once they have a result. Without a layer the copy is made with no
// parent.
MapNode* MapNodeManager::CreateMapNode(const MapNodeData& data) {
    engine::GameObject* layerObject = nodeLayer_.get();
    engine::Object* tmpl = prefab_.ref.get();
    auto* go = tmpl ? dynamic_cast<engine::GameObject*>(engine::Instantiate(tmpl, layerObject ? layerObject->transform() : nullptr))
                    : nullptr;
    if (!go) {
        core::Log::e("MapNodeManager: no node template; node " + std::to_string(data.tmplId) + " not created");
        return nullptr;
    }
    go->set_layer(layer);
    auto* node = go->GetComponent<MapNode>();
    if (!node) {
        core::Log::e("MapNodeManager: the node template has no " + std::string(MapNode::kClassName) + "; node " +
                     std::to_string(data.tmplId) + " not created");
        engine::Object::Destroy(go);
        return nullptr;
    }
    if (!node->Init(data)) {
        // Init fails when the base cell is outside the grid; the copy is then removed so no
        // half-built node stays in the scene.
        node->Dispose();
        engine::Object::Destroy(go);
        return nullptr;
    }
    EventManager::I().Dispatch(Events::UI_NODE_LIST_UPDATE);
    return node;
}

MapNode* MapNodeManager::CreateMapNode(std::string name, int32_t nodeType, int32_t triggerType, int32_t objType,
                                       int32_t objId, const MapGrid& grid) {
    // NodeCount is the next free id. It advances only after success, so a failed creation uses up
    // no id.
    const MapNodeData data(NodeCount, std::move(name), nodeType, triggerType, objType, objId, grid.row, grid.col);
    MapNode* node = CreateMapNode(data);
    if (!node) return nullptr;
    nodes[NodeCount] = engine::Ref<MapNode>(node);
    ++NodeCount;
    // The overload above has already sent this event, but before the node was in nodes; listeners
    // reading the table now find it.
    EventManager::I().Dispatch(Events::UI_NODE_LIST_UPDATE);
    return node;
}

void MapNodeManager::DelMapNode(MapNode* node) {
    if (!engine::IsAlive(node)) return;
    // Matched by pointer, not by id, and erased before the event goes out so that listeners see
    // the list without it.
    std::erase_if(nodes, [node](const auto& entry) { return entry.second.get() == node; });
    node->Dispose();
    EventManager::I().Dispatch(Events::UI_NODE_LIST_UPDATE);
}

MapNode* MapNodeManager::GetNode(int32_t id) const {
    auto it = nodes.find(id);
    // Null covers both an unknown id and an entry whose node no longer exists.
    return it == nodes.end() ? nullptr : it->second.get();
}

std::vector<MapNodeData> MapNodeManager::GetNodeData() const {
    std::vector<MapNodeData> out;
    // ToData refreshes each node's own record on the way, so the nodes change although this method
    // is const.
    for (const auto& [id, ref] : nodes)
        if (MapNode* node = ref.get()) out.push_back(node->ToData());
    return out;
}

void MapNodeManager::SetNodesVisible(bool visible) {
    if (engine::GameObject* go = nodeLayer_.get()) go->SetActive(visible);
}

void MapNodeManager::SetTriggerVisible(bool visible) {
    for (const auto& [id, ref] : nodes)
        if (MapNode* node = ref.get()) node->SetTriggerVisible(visible);
}

void MapNodeManager::SetModelVisible(bool visible) {
    for (const auto& [id, ref] : nodes)
        if (MapNode* node = ref.get()) node->SetObjectVisible(visible);
}

void MapNodeManager::Clear() {
    // Nodes are disposed while they still exist, so their base cells drop the links and triggers
    // are released before the layer goes.
    for (const auto& [id, ref] : nodes)
        if (MapNode* node = ref.get()) node->Dispose();
    nodes.clear();
    // Numbering starts over; InitNodes raises it again from the ids in the file.
    NodeCount = 1;
    if (engine::GameObject* go = nodeLayer_.get()) {
        // The nodes are children of the layer, so hiding it takes them all out of sight at once,
        // ahead of the destruction.
        go->SetActive(false);
        engine::Object::Destroy(go);
    }
    nodeLayer_.reset();
}

}  // namespace vaskor::tools

/*
 * Keeps the scene objects of one kind of node in step with an id index, a cell index and a list in
 * id order with matching display texts. Instantiate builds a node, Register enters it in both
 * indexes, and ReFreshSclections then rebuilds the list from the id index. Changes of id, cell or
 * name end with the same rebuild, so an index a caller holds may mean another node afterwards. The
 * records live in the scene objects, and ReFreshChild can build the indexes again from them.
 */
#include "authoring/hexmap/a_MapDataContainer.h"

#include <algorithm>

#include "authoring/hexmap/a_Util.h"
#include "engine/Assets.h"
#include "engine/Console.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"

namespace vaskor::authoring::hexmap::HexMapEditor {

namespace {

// The direct child of that exact name (names may hold '/').
engine::Transform* ChildNamed(engine::Transform* parent, const std::string& name) {
    // A destroyed object may still be in the child list, so it is passed over and never becomes
    // the root.
    for (engine::Transform* c : parent->children())
        if (!c->gameObject()->IsDestroyed() && c->gameObject()->name() == name) return c;
    return nullptr;
}

}  // namespace

a_MapDataContainer::a_MapDataContainer(std::optional<a_Layout> layout, engine::Transform* parent,
                                       std::string transName, bool showModel)
    : parent_(parent),
      transName_(std::move(transName)),
      layout_(layout ? *layout : a_Layout(a_MapSizeSet::OddqDefualt())),
      showModel_(showModel) {}

engine::Transform* a_MapDataContainer::trans() {
    // The cached root counts only while its object lives. After that a child of the same name is
    // adopted before a new one is made, so a second container over the same parent finds the
    // existing nodes. Without a parent there is nothing to search and a new object is made.
    if (engine::Transform* t = currentTrans_.get()) return t;
    engine::Transform* parent = parent_.get();
    engine::Transform* t = parent ? ChildNamed(parent, transName_) : nullptr;
    if (!t) {
        t = engine::GameObject::Create(transName_)->transform();
        if (parent) {
            t->SetParent(parent, false);
            t->SetLocalPosition({0, 0, 0});
        }
    }
    currentTrans_ = t;
    return t;
}

std::vector<MapNode*> a_MapDataContainer::GetAllNode() const {
    std::vector<MapNode*> out;
    for (const auto& ref : nodeList_)
        if (MapNode* n = ref.get()) out.push_back(n);
    return out;
}

MapNode* a_MapDataContainer::GetNodeByIndex(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(nodeList_.size())) return nullptr;
    return nodeList_[static_cast<size_t>(index)].get();
}

MapNode* a_MapDataContainer::GetNodeByID(int32_t id) const {
    auto it = nodeIDDict_.find(id);
    return it == nodeIDDict_.end() ? nullptr : it->second.get();
}

MapNode* a_MapDataContainer::GetNodeByPos(engine::Vector3Int cell) const {
    auto it = nodePosDict_.find(cell);
    return it == nodePosDict_.end() ? nullptr : it->second.get();
}

// Searches by object identity. 0 means not found as well as the first entry, so a caller that must
// tell them apart checks the node first.
int32_t a_MapDataContainer::GetNodeIndex(const MapNode* node) const {
    if (!node) return 0;
    for (size_t i = 0; i < nodeList_.size(); ++i)
        if (nodeList_[i].get() == node) return static_cast<int32_t>(i);
    return 0;
}

int32_t a_MapDataContainer::GetNodeIndex(int32_t id) const { return GetNodeIndex(GetNodeByID(id)); }

// 0 stands for no node; Creat never hands it out, since its ids start at MinID.
int32_t a_MapDataContainer::GetNodeID(const MapNode* node) const { return node ? node->data.id : 0; }

int32_t a_MapDataContainer::GetNodeID(int32_t index) const { return GetNodeID(GetNodeByIndex(index)); }

std::optional<engine::Vector3Int> a_MapDataContainer::GetNodePos(const MapNode* node) const {
    if (!node) return std::nullopt;
    return node->data.pos;
}

std::optional<engine::Vector3Int> a_MapDataContainer::GetNodePos(int32_t index) const {
    return GetNodePos(GetNodeByIndex(index));
}

std::string a_MapDataContainer::GetNameByPos(engine::Vector2Int oddqPos) {
    return std::to_string(oddqPos.x) + "_" + std::to_string(oddqPos.y);
}

// True means the node may stand on the cell, the opposite sense to a_Util::CheckConflict. With
// EmptyIndex the second lookup gives null, so only a free cell passes; with a real index the
// node's own cell passes too.
bool a_MapDataContainer::CheckConflict(const a_MapNode& data, int32_t ignroIndex) const {
    if (!layout_.IsHexInMap(data.pos)) return false;
    const MapNode* there = GetNodeByPos(data.pos);
    return there == nullptr || there == GetNodeByIndex(ignroIndex);
}

// An index entry whose object is gone reads as null and does not hold its id. objectRemoved only
// changes the wording of the warning.
bool a_MapDataContainer::IdTaken(const a_MapNode& data, const MapNode* self, bool objectRemoved) const {
    const MapNode* holder = GetNodeByID(data.id);
    if (!holder || holder == self) return false;
    engine::Debug::LogWarning("HexMapEditor.a_MapDataContainer: node id " + std::to_string(data.id) +
                              " is already taken in \"" + transName_ + "\"; the node for cell " +
                              GetNameByPos(a_Layout::CubeToOddq(data.pos)) + " is refused" +
                              (objectRemoved ? " and its object removed" : ""));
    return true;
}

// Both tests come before either write, so a refused node is in neither index. A node already
// indexed finds its own cell taken and is left as it is. The list is not rebuilt here; callers do
// that once they are done.
void a_MapDataContainer::Register(MapNode* node) {
    if (!node || IdTaken(node->data, node, false) || !CheckConflict(node->data, EmptyIndex)) return;
    nodeIDDict_[node->data.id] = node;
    nodePosDict_[node->data.pos] = node;
}

MapNode* a_MapDataContainer::Add(const a_MapNode& data) {
    // A second node under one id would push the first out of the id index
    // while it still held its cell.
    if (IdTaken(data, nullptr, false)) return nullptr;
    // A refused cell gives null here, which Register ignores and the caller receives.
    MapNode* node = Instantiate(data, false);
    Register(node);
    ReFreshSclections();
    return node;
}

int32_t a_MapDataContainer::Creat(const a_MapNode& data) {
    MapNode* node = Instantiate(data, true);
    if (!node) return 0;
    Register(node);
    ReFreshSclections();
    // The index is looked up after the rebuild because a fresh id may fill a gap: with ids 1, 2
    // and 4 the new node gets 3 and lands at index 2, before the node with id 4.
    return GetNodeIndex(node);
}

MapNode* a_MapDataContainer::InstantiateNodeAt(engine::Vector3Int cell) {
    const engine::Vector2Int oddq = a_Layout::CubeToOddq(cell);
    engine::GameObject* go = engine::GameObject::Create(GetNameByPos(oddq));
    // The cell centre is dropped onto the terrain. Where the ray hits nothing the centre comes
    // back unchanged, and its own y becomes the height.
    const engine::Vector3 at = a_Util::GetMapCollidPos(layout_.CubeToCenter(cell), 0);
    go->transform()->SetPosition(at);
    auto* node = go->AddComponent<MapNode>();
    node->data.pos = cell;
    node->data.oddqPos = oddq;
    node->data.height = at.y;
    return node;
}

MapNode* a_MapDataContainer::Instantiate(const a_MapNode& data, bool newNode) {
    // Tested before any object is made, so a refusal leaves nothing in the scene to take back.
    if (!CheckConflict(data, EmptyIndex)) return nullptr;
    MapNode* node = InstantiateNodeAt(data.pos);
    // The whole record is overwritten next, so the values measured at the cell are saved first. A
    // new node gets them back together with a free id; a loaded one keeps the height, offset
    // position and id of its record.
    const a_MapNode placed = node->data;
    node->data = data;
    if (newNode) {
        node->data.pos = placed.pos;
        node->data.oddqPos = placed.oddqPos;
        node->data.height = placed.height;
        node->data.id = Core::GetVacantIndex(nodeIDDict_, MinID);
    }
    // The world position is kept while the node moves under the root. This precedes the transform
    // update, whose rotation and scale are local to the parent.
    node->transform()->SetParent(trans(), true);
    OnNodeTransformChange(node);
    AddModel(node, data.go.get());
    return node;
}

// The copy carries the source's id and cell but is neither indexed nor put under the root, so
// Clear and ReFreshChild do not reach it. Passing it to Delete leaves the source's index entries
// alone, since Remove compares the object and not just the key.
MapNode* a_MapDataContainer::CreatTempNodeData(int32_t index) {
    const MapNode* source = GetNodeByIndex(index);
    if (!source) return nullptr;
    MapNode* temp = InstantiateNodeAt(source->data.pos);
    temp->data = source->data;
    OnNodeTransformChange(temp);
    AddModel(temp, temp->data.go.get());
    return temp;
}

void a_MapDataContainer::OnNodeNameChange(int32_t index, const std::string& name) {
    MapNode* node = GetNodeByIndex(index);
    if (!node) return;
    node->data.nodeName = name;
    ReFreshSclections();
}

// Both arguments are also outputs. A refusal writes the node's current id back to id; a success
// writes the new list position to index. With ids 1, 2 and 3, changing index 0 to id 5 gives the
// order 2, 3, 5 and index 2.
bool a_MapDataContainer::OnNodeIDChange(int32_t& index, int32_t& id) {
    MapNode* node = GetNodeByIndex(index);
    if (!node) return false;
    // The node's own id is found as taken as well, so entering it unchanged answers false.
    if (id <= 0 || GetNodeByID(id) != nullptr) {
        id = node->data.id;
        return false;
    }
    // The old key must go while the record still holds it; otherwise the node would stay listed
    // under both ids.
    nodeIDDict_.erase(node->data.id);
    node->data.id = id;
    nodeIDDict_[id] = node;
    ReFreshSclections();
    index = GetNodeIndex(node);
    return true;
}

void a_MapDataContainer::OnNodeModelChange(int32_t index, engine::Object* model) {
    MapNode* node = GetNodeByIndex(index);
    if (!node) return;
    node->data.go = model;
    AddModel(node, model);
}

// Height is set in world space and leaves x and z alone, while angle and scale are local to the
// parent. The scale is uniform.
void a_MapDataContainer::OnNodeTransformChange(MapNode* node) {
    if (!node) return;
    engine::Transform* t = node->transform();
    MehtondExtension::SetHeight(t, node->data.height);
    t->SetLocalRotation(engine::Quaternion::Euler(0, node->data.angle, 0));
    const float s = node->data.scale;
    t->SetLocalScale({s, s, s});
}

// Changes nothing, so it can serve as a preview. The node's own cell is no obstacle. With
// moveArea, the cells of both areas, shifted to the target, must lie in the map; without it the
// areas stay put and are not tested.
bool a_MapDataContainer::TryMoveNode(int32_t index, engine::Vector3Int cell, bool moveArea) const {
    const MapNode* node = GetNodeByIndex(index);
    if (!node || !layout_.IsHexInMap(cell)) return false;
    if (cell != node->data.pos) {
        a_MapNode moved = node->data;
        moved.pos = cell;
        if (!CheckConflict(moved, index)) return false;
    }
    if (!moveArea) return true;
    auto inMap = [&](const CellSet& cells) {
        return std::all_of(cells.begin(), cells.end(), [&](const auto& c) { return layout_.IsHexInMap(c); });
    };
    if (!inMap(a_Util::GetPointRanges(cell, node->data.objArea, false))) return false;
    return node->data.triggerArea.empty() || inMap(a_Util::GetPointRanges(cell, node->data.triggerArea, false));
}

void a_MapDataContainer::MoveNode(int32_t index, engine::Vector3Int cell, bool moveArea) {
    if (!TryMoveNode(index, cell, moveArea)) return;
    MapNode* node = GetNodeByIndex(index);
    const engine::Vector3Int old = node->data.pos;
    // Erased before the new entry is written, so a move onto the node's own cell still ends with
    // it indexed.
    nodePosDict_.erase(old);
    node->data.pos = cell;
    node->data.oddqPos = a_Layout::CubeToOddq(cell);
    node->gameObject()->set_name(GetNameByPos(node->data.oddqPos));
    const engine::Vector3 at = a_Util::GetMapCollidPos(layout_.CubeToCenter(cell), 0);
    node->transform()->SetPosition(at);
    // The height is measured again at the target, replacing a height set earlier.
    node->data.height = at.y;
    if (!moveArea) {
        // The occupied cells stay where they were: the offsets take the move back.
        const engine::Vector3Int move = cell - old;
        // Example: a node at (2,-2,0) with offset (1,-1,0) covers (3,-3,0). Moved to (5,-5,0), the
        // move is (3,-3,0) and the offset becomes (-2,2,0), which still gives (3,-3,0).
        for (auto& c : node->data.objArea) c = c - move;
        for (auto& c : node->data.triggerArea) c = c - move;
    }
    nodePosDict_[cell] = node;
    ReFreshSclections();
}

// Destroys whatever hangs under the node before the new model is made, so a node shows one model
// at a time and other children do not survive a change. Without a model the cube template is used.
void a_MapDataContainer::AddModel(MapNode* node, engine::Object* model) {
    if (!node) return;
    engine::Transform* t = node->transform();
    a_Util::ClearChild(t);
    engine::Object* made = model ? engine::Instantiate(model, t)
                                 : engine::Instantiate(engine::Primitives::GetTemplate("Cube"), t);
    if (auto* go = dynamic_cast<engine::GameObject*>(made)) {
        go->transform()->SetLocalPosition({0, 0, 0});
        go->transform()->SetLocalRotation(engine::Quaternion::identity());
        go->transform()->SetLocalScale(engine::Vector3::one());
    }
    // New renderers must take on the container's setting, or a model changed while models are off
    // would appear.
    SetRenderEnable(node, showModel_);
}

// Applies to each listed node, so it overrides an earlier HideNode or UnHideNode, and it is
// remembered for models added later.
void a_MapDataContainer::SetRenderEnable(bool enable) {
    showModel_ = enable;
    for (const auto& ref : nodeList_) SetRenderEnable(ref.get(), enable);
}

void a_MapDataContainer::SetRenderEnable(MapNode* node, bool enable) {
    if (!node) return;
    for (engine::Renderer* r : node->gameObject()->GetComponentsInChildren<engine::Renderer>(true)) r->set_enabled(enable);
}

void a_MapDataContainer::HideNode(int32_t index) { SetRenderEnable(GetNodeByIndex(index), false); }

// Returns to the container's setting, so the node stays hidden while models are off.
void a_MapDataContainer::UnHideNode(int32_t index) { SetRenderEnable(GetNodeByIndex(index), showModel_); }

void a_MapDataContainer::Remove(MapNode* node) {
    if (!node) return;
    // An entry is erased only if it points to this very node; a temporary copy or a refused node
    // may share the id or cell of an indexed one. The list is not rebuilt here, which Delete adds.
    if (auto it = nodeIDDict_.find(node->data.id); it != nodeIDDict_.end() && it->second.get() == node)
        nodeIDDict_.erase(it);
    if (auto it = nodePosDict_.find(node->data.pos); it != nodePosDict_.end() && it->second.get() == node)
        nodePosDict_.erase(it);
    engine::Object::DestroyImmediate(node->gameObject());
}

void a_MapDataContainer::Delete(MapNode* node) {
    Remove(node);
    ReFreshSclections();
}

void a_MapDataContainer::Delete(engine::Vector3Int cell) { Delete(GetNodeByPos(cell)); }
void a_MapDataContainer::DeleteByID(int32_t id) { Delete(GetNodeByID(id)); }
void a_MapDataContainer::DeleteByIndex(int32_t index) { Delete(GetNodeByIndex(index)); }

void a_MapDataContainer::Clear() {
    a_Util::ClearChild(trans());
    nodeIDDict_.clear();
    nodePosDict_.clear();
    nodeList_.clear();
    selections_.clear();
}

void a_MapDataContainer::ReFreshChild() {
    nodeIDDict_.clear();
    nodePosDict_.clear();
    // A later object with an id already indexed goes, as a refused Add makes
    // nothing: kept under the root it would still show, hold no cell and be
    // out of DeleteByID's reach.
    std::vector<engine::GameObject*> repeated;
    // Repeated objects are collected and destroyed after the loop, because destroying a child
    // changes the list being walked. A child without a MapNode reaches Register as null and is
    // ignored.
    for (engine::Transform* child : trans()->children()) {
        engine::GameObject* go = child->gameObject();
        if (go->IsDestroyed()) continue;
        MapNode* node = go->GetComponent<MapNode>();
        if (node && IdTaken(node->data, node, true)) {
            repeated.push_back(go);
            continue;
        }
        Register(node);
    }
    for (engine::GameObject* go : repeated) engine::Object::DestroyImmediate(go);
    ReFreshSclections();
}

void a_MapDataContainer::ReFreshSclections() {
    nodeList_.clear();
    selections_.clear();
    // The map runs in ascending id order, which makes the list order. Node and text are added
    // together, so one index fits both, and entries whose object is gone are left out of both.
    for (const auto& [id, ref] : nodeIDDict_)
        if (MapNode* n = ref.get()) {
            nodeList_.emplace_back(n);
            selections_.push_back(n->data.ToString());
        }
}

}  // namespace vaskor::authoring::hexmap::HexMapEditor

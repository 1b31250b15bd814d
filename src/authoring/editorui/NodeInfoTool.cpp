/*
 * Builds one row object per node by copying cellTem under content, with the cells map deciding
 * which ids are already listed. Start fills the list, and OnAddNode and OnDelNode alter it through
 * the same map; each change is followed by Resize, which works from the map's size. Each row's
 * NodeInfoCell keeps its own node record, draws from it and passes it on when clicked.
 */
#include "authoring/editorui/NodeInfoTool.h"

#include "authoring/MapNodeManager.h"
#include "authoring/editorui/MapNodeList.h"
#include "authoring/editorui/UINodeListEvent.h"
#include "core/Log.h"
#include "engine/Assets.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "ui/scroll/SceneRefs.h"

namespace vaskor::tools {

void NodeInfoTool::ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) {
    ui::ReadSceneRef(fields, "content", content, scope);
    ui::ReadSceneRef(fields, "cellTem", cellTem, scope);
}

void NodeInfoTool::Start() {
    cells.clear();
    for (const MapNodeData& d : MapNodeManager::I().GetNodeData()) AddCell(d);
    Resize();
}

void NodeInfoTool::AddCell(const MapNodeData& d) {
    // The first row for an id wins: a second node with the same id is reported and gets no row, so
    // the map never loses track of an existing row object.
    if (cells.contains(d.tmplId)) {
        core::Log::t(kDuplicateIdNotice);
        return;
    }
    engine::ui::RectTransform* tem = cellTem.get();
    auto* go = tem ? dynamic_cast<engine::GameObject*>(engine::Instantiate(tem->gameObject(), content.get())) : nullptr;
    if (!go) {
        core::Log::e("com.vaskor.tools.NodeInfoTool: no row template; node " + std::to_string(d.tmplId) + " not listed");
        return;
    }
    go->SetActive(true);
    go->transform()->SetLocalScale(engine::Vector3::one());
    auto* cell = go->AddComponent<NodeInfoCell>();
    cell->Init(d);
    cells[d.tmplId] = engine::Ref<NodeInfoCell>(cell);
}

void NodeInfoTool::Resize() {
    engine::ui::RectTransform* box = content.get();
    const engine::ui::RectTransform* tem = cellTem.get();
    if (!box || !tem) return;
    // With rows 40 high, 12 rows need 480, so a content height of 300 grows to 480. Dropping to 10
    // rows needs 400, and the height stays at 480.
    const float needed = tem->rect().height * static_cast<float>(cells.size());
    if (box->rect().height < needed) box->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Vertical, needed);
}

void NodeInfoTool::OnAddNode(IEvent* e) {
    auto* ev = dynamic_cast<UINodeListEvent*>(e);
    if (!ev) return;
    AddCell(ev->data);
    Resize();
}

void NodeInfoTool::OnDelNode(IEvent* e) {
    auto* ev = dynamic_cast<UINodeListEvent*>(e);
    if (!ev) return;
    auto it = cells.find(ev->data.tmplId);
    if (it == cells.end()) {
        core::Log::t(kMissingIdNotice);
        return;
    }
    // Copied out first, because erase destroys the map element that the iterator points to.
    engine::Ref<NodeInfoCell> row = it->second;
    cells.erase(it);
    if (NodeInfoCell* cell = row.get()) {
        engine::GameObject* go = cell->gameObject();
        // Detaching takes the row out of content at once, whenever the destruction itself takes
        // effect.
        go->transform()->SetParent(nullptr);
        go->SetActive(false);
        // The whole row goes, not only its component: a detached row object
        // per deletion would stay behind at the scene's root.
        engine::Object::Destroy(go);
    }
    Resize();
}

void NodeInfoCell::Init(const MapNodeData& d) {
    data = d;
    btn = engine::Ref<engine::ui::Button>(gameObject()->GetComponent<engine::ui::Button>());
    text = engine::Ref<engine::ui::Text>(gameObject()->GetComponentInChildren<engine::ui::Text>(true));
    // Init may run again with another record; without the flag a second listener would be added
    // and one click would open the node twice.
    if (engine::ui::Button* b = btn.get(); b && !bound_) {
        click_ = b->onClick.AddListener([this] { OnClickCell(); });
        bound_ = true;
    }
    Draw();
}

void NodeInfoCell::OnClickCell() { MapNodeList::SelectNode(data); }

void NodeInfoCell::Update() {
    if (data.x != shownX_ || data.y != shownY_ || data.name != shownName_) Draw();
}

void NodeInfoCell::Draw() {
    // Remembered even when there is no text child, so Update does not call Draw again every frame
    // for a row that cannot show anything.
    shownX_ = data.x;
    shownY_ = data.y;
    shownName_ = data.name;
    if (engine::ui::Text* t = text.get()) t->set_text(engine::FormatV("{0},{1}: {2}", data.x, data.y, data.name));
}

void NodeInfoCell::OnDestroy() {
    data = MapNodeData();
    // The listener captures this component, so it must not stay on a button that outlives it.
    if (engine::ui::Button* b = btn.get(); b && bound_) b->onClick.RemoveListener(click_);
    bound_ = false;
}

}  // namespace vaskor::tools

/*
 * Edits one shared MapAreaData record in place, so other holders of the pointer see each change.
 * ApplyTemplateData fills the widget references, Awake binds handlers to them, and Init then
 * points `data` at an area and writes its values into the widgets. The condition list shows a copy
 * of the ids, so code that changes them calls ShowConditions afterwards. CombineMesh stands apart
 * from the editing and merges meshes under one object.
 */
#include "authoring/editorui/MapAreaEditorPanel.h"

#include <algorithm>
#include <any>
#include <vector>

#include "authoring/CameraManager.h"
#include "authoring/DataManager.h"
#include "authoring/EventManager.h"
#include "authoring/MapAreaManager.h"
#include "authoring/MapGridManager.h"
#include "authoring/TextForms.h"
#include "authoring/editorui/MapAreaRows.h"
#include "authoring/editorui/DialogSupport.h"
#include "core/Log.h"
#include "engine/Assets.h"
#include "engine/Transform.h"
#include "engine/render/CombineMeshes.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/SerializedFields.h"
#include "ui/scroll/SceneRefs.h"

namespace vaskor::tools {

// Rows run along y and columns along x, so the born cell goes in swapped: born x 3, y 7 asks for
// row 7, column 3. MapOffset is then added to that grid position.
void CentreViewOnBorn(const MapAreaData& area) {
    CameraManager::I()->MoveCameraViewToWorldPoint(MapGridManager::GetPosByRowCol(area.born.y, area.born.x) +
                                                   AdventureConst::MapOffset);
}

void MapAreaEditorPanel::ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) {
    ui::ReadSceneRef(fields, "iptAreaName", iptAreaName, scope);
    ui::ReadSceneRef(fields, "iptAreaId", iptAreaId, scope);
    ui::ReadSceneRef(fields, "iptAreaDesc", iptAreaDesc, scope);
    ui::ReadSceneRef(fields, "iptBornX", iptBornX, scope);
    ui::ReadSceneRef(fields, "iptBornY", iptBornY, scope);
    ui::ReadSceneRef(fields, "iptBornDir", iptBornDir, scope);
    ui::ReadSceneRef(fields, "btnGoToBorn", btnGoToBorn, scope);
    ui::ReadSceneRef(fields, "ddConditions", ddConditions, scope);
    ui::ReadSceneRef(fields, "btnAddCondition", btnAddCondition, scope);
    ui::ReadSceneRef(fields, "btnDelCondition", btnDelCondition, scope);
    ui::ReadSceneRef(fields, "dilrConditions", dilrConditions, scope);
    ui::ReadSceneRef(fields, "btnCreateClouds", btnCreateClouds, scope);
    ui::ReadSceneRef(fields, "dilrClouds", dilrClouds, scope);
    ui::ReadSceneRef(fields, "dilrScopes", dilrScopes, scope);
    ui::ReadSceneRef(fields, "togDefaultUnlockArea", togDefaultUnlockArea, scope);
    engine::ui::fields::Read(fields, "path", path);
}

// Needs the references from ApplyTemplateData: a widget missing now gets no handler later. The
// handlers look up `data` when they run, so Init can switch areas without binding again.
void MapAreaEditorPanel::Awake() {
    auto click = [](engine::Ref<engine::ui::Button>& b, auto handler) {
        if (engine::ui::Button* btn = b.get()) btn->onClick.AddListener(handler);
    };
    click(btnGoToBorn, [this] { OnGoBorn(); });
    click(btnAddCondition, [this] { OnAddCondition(); });
    click(btnDelCondition, [this] { OnDelCondition(); });
    click(btnCreateClouds, [this] { OnCreateMesh(); });
    auto edit = [](engine::Ref<engine::ui::InputField>& f, auto handler) {
        if (engine::ui::InputField* field = f.get()) field->onValueChanged.AddListener(handler);
    };
    edit(iptAreaName, [this](const std::string& t) { OnChangeAreaName(t); });
    edit(iptAreaDesc, [this](const std::string& t) { OnChangeAreaDesc(t); });
    edit(iptBornX, [this](const std::string& t) { OnChangeBornX(t); });
    edit(iptBornY, [this](const std::string& t) { OnChangeBornY(t); });
    edit(iptBornDir, [this](const std::string& t) { OnChangeBornDir(t); });
    if (engine::ui::Toggle* t = togDefaultUnlockArea.get()) t->onValueChanged.AddListener([this](bool on) { OnSetUnlock(on); });
    scopeListener_.Listen(Events::ADD_MAP_AREA_SCOPE, [this](IEvent* e) { OnAddMapAreaScope(e); });
}

void MapAreaEditorPanel::OnDestroy() { scopeListener_.Stop(); }

void MapAreaEditorPanel::Init(std::shared_ptr<MapAreaData> area) {
    if (!area) return;
    data = std::move(area);
    // A condition picked in another area is no selection in this one.
    m_curConditionId = -1;
    // Set without notifying, because OnSetUnlock would otherwise treat merely showing an area as a
    // choice made by the user.
    if (engine::ui::Toggle* t = togDefaultUnlockArea.get())
        t->SetIsOnWithoutNotify(MapAreaManager::I().defaultUnlockArea == data->id);
    // Writing the fields runs their edit handlers with the area's own values.
    const MapAreaData shown = *data;
    // Read from the copy because the handlers write to `data` while the fields are being filled.
    // `data` already points at the new area; if it were set later, these values would land in the
    // area shown before.
    if (auto* f = iptAreaName.get()) f->set_text(shown.name);
    if (auto* f = iptAreaId.get()) f->set_text(std::to_string(shown.id));
    if (auto* f = iptAreaDesc.get()) f->set_text(shown.desc);
    if (auto* f = iptBornX.get()) f->set_text(std::to_string(shown.born.x));
    if (auto* f = iptBornY.get()) f->set_text(std::to_string(shown.born.y));
    if (auto* f = iptBornDir.get()) f->set_text(FloatText(shown.dir));
    Refill(ddConditions.get(), DataManager::I().unlockList);
    if (RecyclingListView* v = dilrConditions.get())
        v->SetSelectHandler([this](ListItem* item) { OnSelectCondition(item); });
    ShowConditions();
    if (RecyclingListView* v = dilrClouds.get()) {
        v->SetSelectHandler([this](ListItem* item) { OnSelectCloud(item); });
        v->SetData(std::vector<std::any>(data->clouds.begin(), data->clouds.end()));
        v->Refresh();
    }
}

void MapAreaEditorPanel::Show() { gameObject()->SetActive(true); }
void MapAreaEditorPanel::Hide() { gameObject()->SetActive(false); }
void MapAreaEditorPanel::Refresh() { EventManager::I().Dispatch(Events::UPDATE_MAP_AREA_LIST); }

void MapAreaEditorPanel::OnGoBorn() {
    if (data) CentreViewOnBorn(*data);
}

void MapAreaEditorPanel::OnAddCondition() {
    if (!data) return;
    // The entry's position serves as the row number in the unlock table, so unlockList must keep
    // that table's order: entry 2 adds the tmplId found in row 2, not the id 2. Without a
    // drop-down, row 0 is taken.
    const int index = ddConditions ? ddConditions->value() : 0;
    const tpl_adventure_unlock* row = DataManager::I().unlocks.Get(index);
    if (!row) {
        core::Log::e("com.vaskor.tools.MapAreaEditorPanel: no unlock template at row {0}", index);
        return;
    }
    core::Log::f("condition index = {3}, name = {0}, desc = {1}, tmplId = {2}", row->name, row->description,
                 row->tmplId, index);
    auto& conditions = data->conditions;
    if (std::find(conditions.begin(), conditions.end(), row->tmplId) != conditions.end()) {
        core::Log::t("条件已存在!!!!!");
        return;
    }
    conditions.push_back(row->tmplId);
    ShowConditions();
}

// Keeps the id and not the row, since the view reuses its rows for other values. A row of another
// type leaves the selection as it was.
void MapAreaEditorPanel::OnSelectCondition(ListItem* item) {
    if (auto* row = dynamic_cast<MapConditionItem*>(item)) m_curConditionId = row->id;
}

// Removes by id, so an id that is no longer in the list erases nothing. With {4, 9} and 9
// selected, the list becomes {4} and the selection returns to -1; a second click then only logs.
void MapAreaEditorPanel::OnDelCondition() {
    if (m_curConditionId == -1) {
        core::Log::t("先选择要删除的条件");
        return;
    }
    if (data) {
        auto& conditions = data->conditions;
        if (auto it = std::find(conditions.begin(), conditions.end(), m_curConditionId); it != conditions.end())
            conditions.erase(it);
        ShowConditions();
    }
    m_curConditionId = -1;
}

// Each id is wrapped in its own std::any, and MapConditionItem draws nothing but an exact int32_t,
// so another element type in `conditions` would leave the rows undrawn.
void MapAreaEditorPanel::ShowConditions() {
    RecyclingListView* v = dilrConditions.get();
    if (!v || !data) return;
    v->SetData(std::vector<std::any>(data->conditions.begin(), data->conditions.end()));
    v->Refresh();
}

void MapAreaEditorPanel::OnChangeAreaName(const std::string& text) {
    if (!data) return;
    data->name = text;
    Refresh();
}

void MapAreaEditorPanel::OnChangeAreaDesc(const std::string& text) {
    if (data) data->desc = text;
}

void MapAreaEditorPanel::OnChangeBornX(const std::string& text) {
    if (data && !TryParseInt32(text, data->born.x))
        core::Log::e("com.vaskor.tools.MapAreaEditorPanel: born x '{0}' is not a whole number", text);
}

void MapAreaEditorPanel::OnChangeBornY(const std::string& text) {
    if (data && !TryParseInt32(text, data->born.y))
        core::Log::e("com.vaskor.tools.MapAreaEditorPanel: born y '{0}' is not a whole number", text);
}

void MapAreaEditorPanel::OnChangeBornDir(const std::string& text) {
    if (data && !TryParseFloat(text, data->dir))
        core::Log::e("com.vaskor.tools.MapAreaEditorPanel: direction '{0}' is not a number", text);
}

// The default is a single id in MapAreaManager, not a flag in the area, so the change goes there.
// Init compares that id with the area's own to set the toggle.
void MapAreaEditorPanel::OnSetUnlock(bool on) {
    if (data) MapAreaManager::I().OnSetDefaultUnlockArea(*data, on);
}

bool MapAreaEditorPanel::CombineMesh(engine::GameObject* obj) {
    if (!engine::IsAlive(obj)) return false;
    auto* target = obj->GetComponent<engine::MeshFilter>();
    if (!target) return false;
    // Placed relative to obj, whose own transform then puts them back where
    // they were in the world.
    const engine::Matrix4x4 toObj = obj->transform()->worldToLocalMatrix();
    std::vector<engine::MeshFilter*> filters = obj->GetComponentsInChildren<engine::MeshFilter>();
    std::vector<engine::CombineInstance> combine;
    std::vector<engine::GameObject*> contributors;
    for (engine::MeshFilter* f : filters) {
        engine::Mesh* mesh = f->sharedMesh();
        if (!mesh) continue;
        engine::CombineInstance ci;
        ci.mesh = mesh;
        // Applied right to left: mesh space to world, then world to obj. Without rotation or
        // scale, a piece at world x 5 under an obj at world x 2 lands at local x 3.
        ci.transform = toObj * f->transform()->localToWorldMatrix();
        combine.push_back(ci);
        contributors.push_back(f->gameObject());
    }
    // The engine keeps the new mesh as an asset and this is a raw pointer to it, so the failure
    // path has to destroy it explicitly.
    auto* merged = static_cast<engine::Mesh*>(engine::KeepAsset(std::make_shared<engine::Mesh>()));
    merged->set_name(obj->name());
    if (combine.empty() || !engine::CombineMeshes(*merged, combine)) {
        engine::Object::DestroyImmediate(merged);
        return false;
    }
    target->set_sharedMesh(merged);
    // obj is itself a contributor when its own filter has a mesh, so this loop can switch it off;
    // switching obj on must therefore come last. Objects whose filter had no mesh were never
    // collected and are not switched off here.
    for (engine::GameObject* go : contributors) go->SetActive(false);
    obj->SetActive(true);
    return true;
}

}  // namespace vaskor::tools

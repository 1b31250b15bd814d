#pragma once
// The area editor panel of the area mode: it edits the selected area in
// place (every edit changes the record at once, there is no confirm): its
// name (the area list redraws), description, born cell and direction, its
// unlock conditions (added from the unlock table's drop-down, deleted by
// selection) and whether it is the area open from the start. Its cloud
// pieces are listed; creating them does nothing yet.
//
// Template fields: "iptAreaName", "iptAreaId", "iptAreaDesc", "iptBornX",
// "iptBornY", "iptBornDir" (input fields), "btnGoToBorn", "ddConditions",
// "btnAddCondition", "btnDelCondition", "dilrConditions",
// "btnCreateClouds", "dilrClouds", "dilrScopes", "togDefaultUnlockArea",
// and the plain text "path" (the mesh export folder).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "authoring/AdventureMap.h"
#include "authoring/Events.h"
#include "authoring/editorui/BusListener.h"
#include "authoring/editorui/RecyclingListView.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

namespace vaskor::test {
class MapAreaPanelTest;
}

namespace vaskor::tools {

// Centres the view on the area's born cell.
void CentreViewOnBorn(const MapAreaData& area);

class MapAreaEditorPanel : public engine::MonoBehaviour {
public:
    static constexpr std::string_view kClassName = "com.vaskor.tools.MapAreaEditorPanel";
    std::string_view ClassName() const override { return kClassName; }

    // Shows `area` for editing (none leaves the panel as it is).
    void Init(std::shared_ptr<MapAreaData> area);
    void Show();
    void Hide();
    // Redraws the area list (UPDATE_MAP_AREA_LIST).
    void Refresh();

    void OnGoBorn();
    void OnAddCondition();
    void OnDelCondition();
    void OnSelectCondition(ListItem* item);
    void OnSelectCloud(ListItem* item) {}
    void OnCreateMesh() {}
    void OnAddMapAreaScope(IEvent* ievt) {}
    void OnChangeAreaName(const std::string& text);
    void OnChangeAreaDesc(const std::string& text);
    // A text that is not a whole number (x, y) or a number (direction)
    // leaves the value as it was, with an error in the log.
    void OnChangeBornX(const std::string& text);
    void OnChangeBornY(const std::string& text);
    void OnChangeBornDir(const std::string& text);
    void OnSetUnlock(bool on);

    void ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) override;

    engine::Ref<engine::ui::InputField> iptAreaName, iptAreaId, iptAreaDesc, iptBornX, iptBornY, iptBornDir;
    engine::Ref<engine::ui::Button> btnGoToBorn;
    engine::Ref<engine::ui::Dropdown> ddConditions;
    engine::Ref<engine::ui::Button> btnAddCondition, btnDelCondition;
    engine::Ref<RecyclingListView> dilrConditions;
    int32_t m_curConditionId = -1;  // -1: none selected
    engine::Ref<engine::ui::Button> btnCreateClouds;
    engine::Ref<RecyclingListView> dilrClouds, dilrScopes;
    engine::Ref<engine::ui::Toggle> togDefaultUnlockArea;
    std::shared_ptr<MapAreaData> data;
    std::string path = "/Tools/AdventureMapEditor/FBXExport";

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class test::MapAreaPanelTest;

    // Merges the meshes of obj's mesh filters (its own among them) into a
    // new mesh on obj's filter, each kept where it is in the world; the
    // contributing objects are switched off and obj on. False (nothing
    // changed) when obj has no filter or a mesh cannot be read.
    bool CombineMesh(engine::GameObject* obj);
    void ShowConditions();

    BusListener scopeListener_;
};

}  // namespace vaskor::tools

#pragma once
// The list of the map's areas in the area mode: one row per area of the
// area manager, a button that creates an area (the manager selects it, so
// the area editor panel opens it) and one that deletes the selected one.
// Selecting a row enables the delete button, centres the view on the
// area's born cell, makes the area current and announces it
// (SELECT_MAP_AREA). The rows redraw on UPDATE_MAP_AREA_LIST.
//
// Template fields: "dilr" (the recycling list view), "btnAddArea",
// "btnDelArea".

#include <cstdint>
#include <memory>
#include <string_view>

#include "authoring/AdventureMap.h"
#include "authoring/editorui/BusListener.h"
#include "authoring/editorui/MapAreaRows.h"
#include "authoring/editorui/RecyclingListView.h"
#include "engine/Component.h"
#include "engine/ui/Selectable.h"

namespace vaskor::tools {

class MapAreaList : public engine::MonoBehaviour {
public:
    static constexpr std::string_view kClassName = "com.vaskor.tools.MapAreaList";
    std::string_view ClassName() const override { return kClassName; }

    void Show();
    void Hide();
    void OnAdd();
    // Removes the area selected last; nothing without a selection.
    void OnDel();
    void OnSelectItem(ListItem* item);

    void ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) override;

    engine::Ref<RecyclingListView> dilr;
    engine::Ref<engine::ui::Button> btnAddArea;
    engine::Ref<engine::ui::Button> btnDelArea;
    engine::Ref<MapAreaItem> selectedItem;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The view shows the manager's areas as they are now.
    void RefreshView();
    void EnableDelete(bool on);

    // The area of the selected row when it was selected: rows are reused
    // for other areas as the list scrolls or changes.
    std::shared_ptr<MapAreaData> selectedArea_;
    BusListener updateListener_;
};

}  // namespace vaskor::tools

#pragma once
// The map's nodes as a recycling list ("id, name, (col,row)" rows), redrawn
// on every UI_NODE_LIST_UPDATE. Selecting a row centres the view on the
// node's cell and opens the node in the node editor (ALTER_MAP_NODE); a row
// whose node is gone only moves the view.
//
// The recycling list view is found among the list's children (or given as
// the template field "dilr").

#include <any>
#include <string_view>

#include "authoring/AdventureMap.h"
#include "authoring/editorui/BusListener.h"
#include "authoring/editorui/TextListItem.h"
#include "authoring/editorui/RecyclingListView.h"
#include "engine/Component.h"

namespace vaskor::tools {

class MapNodeList : public engine::MonoBehaviour {
public:
    static constexpr std::string_view kClassName = "com.vaskor.tools.MapNodeList";
    std::string_view ClassName() const override { return kClassName; }

    void Show();
    void Hide();
    void OnUpdateList();
    void OnSelectNode(ListItem* item);
    // What selecting a node's row does (the plain list's cells do the same).
    static void SelectNode(const MapNodeData& data);

    void ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) override;

    engine::Ref<RecyclingListView> dilr;

protected:
    void Awake() override;
    void OnDestroy() override { listUpdate_.Stop(); }

private:
    BusListener listUpdate_;
};

// A node's row: "{tmplId}, {name}, ({x},{y})".
class MapNodeItem : public TextListItem {
public:
    static constexpr std::string_view kClassName = "com.vaskor.tools.MapNodeItem";
    std::string_view ClassName() const override { return kClassName; }

    void OnDraw(const std::any& data) override;
};

}  // namespace vaskor::tools

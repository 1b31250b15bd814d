#pragma once
// The trigger area of one node as a list of its cells ("(col,row)" rows);
// selecting a row centres the view on that cell. The node editor shows it
// for the node it edits; it is refreshed only by Show.
//
// The recycling list view is found among the list's children (or given as
// the template field "dilr").

#include <any>
#include <string_view>
#include <vector>

#include "authoring/MapNode.h"
#include "authoring/editorui/TextListItem.h"
#include "authoring/editorui/RecyclingListView.h"
#include "engine/Component.h"

namespace vaskor::tools {

class MapTriggerList : public engine::MonoBehaviour {
public:
    static constexpr std::string_view kClassName = "com.vaskor.tools.MapTriggerList";
    std::string_view ClassName() const override { return kClassName; }

    // Activates the list and shows the node's trigger cells; none without a
    // node or without a trigger.
    void Show(MapNode* node);
    void OnSelect(ListItem* row);

    void ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) override;

    engine::Ref<RecyclingListView> dilr;
    engine::Ref<MapNode> node;
    bool isEmpty = true;
    std::vector<std::any> empty;

protected:
    void Awake() override;
};

// A cell of a trigger area, drawn "(col,row)".
class MapTriggerItem : public TextListItem {
public:
    static constexpr std::string_view kClassName = "com.vaskor.tools.MapTriggerItem";
    std::string_view ClassName() const override { return kClassName; }

    void OnDraw(const std::any& data) override;
};

}  // namespace vaskor::tools

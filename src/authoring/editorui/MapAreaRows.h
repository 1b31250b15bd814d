#pragma once
// The rows of the area list and of the area editor panel's lists; each
// shows one value as one line of text.
//
//   MapAreaItem       an area (MapAreaManager::AreaPtr):   "3:name"
//   MapConditionItem  an unlock template id (int32_t):     the template's name
//   MapCloudItem      a cloud piece (MapAreaCloudData):    its index
//   MapScopeItem      a node record (MapNodeData):         "id, name, (x,y)"

#include <cstdint>
#include <memory>
#include <string_view>

#include "authoring/AdventureMap.h"
#include "authoring/editorui/TextListItem.h"

namespace vaskor::tools {

class MapAreaItem : public TextListItem {
public:
    static constexpr std::string_view kClassName = "com.vaskor.tools.MapAreaItem";
    std::string_view ClassName() const override { return kClassName; }
    void OnDraw(const std::any& data) override;
    // The area drawn last; none before the first draw.
    const std::shared_ptr<MapAreaData>& area() const { return area_; }

private:
    std::shared_ptr<MapAreaData> area_;
};

class MapConditionItem : public TextListItem {
public:
    static constexpr std::string_view kClassName = "com.vaskor.tools.MapConditionItem";
    std::string_view ClassName() const override { return kClassName; }
    // The text keeps what it showed when the unlock table lacks the id.
    void OnDraw(const std::any& data) override;
    int32_t id = -1;  // the unlock template id drawn last
};

class MapCloudItem : public TextListItem {
public:
    static constexpr std::string_view kClassName = "com.vaskor.tools.MapCloudItem";
    std::string_view ClassName() const override { return kClassName; }
    void OnDraw(const std::any& data) override;
};

class MapScopeItem : public TextListItem {
public:
    static constexpr std::string_view kClassName = "com.vaskor.tools.MapScopeItem";
    std::string_view ClassName() const override { return kClassName; }
    void OnDraw(const std::any& data) override;
};

}  // namespace vaskor::tools

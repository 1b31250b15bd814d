#pragma once
// The plain node list: one scene row per node (no recycling), made from the
// map's nodes before the list's first frame and kept by node id. The content
// grows to hold every row and never shrinks. Rows are added and removed by
// OnAddNode / OnDelNode, which nothing on the bus calls.
//
// Template fields: "content" (the scrolled rectangle) and "cellTem" (the row
// template, a button with a text child). A row's click opens its node as a
// row of the recycling node list does.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "authoring/AdventureMap.h"
#include "authoring/Events.h"
#include "engine/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace vaskor::tools {

class NodeInfoCell;

class NodeInfoTool : public engine::MonoBehaviour {
public:
    static constexpr std::string_view kClassName = "com.vaskor.tools.NodeInfoTool";
    std::string_view ClassName() const override { return kClassName; }
    static constexpr std::string_view kDuplicateIdNotice = "错误, 新增路点id重复, 请检查数据!!!";
    static constexpr std::string_view kMissingIdNotice = "错误, 路点ID在列表中不存在, 请检查数据!!!";

    // Payload: a UINodeListEvent.
    void OnAddNode(IEvent* e);
    void OnDelNode(IEvent* e);
    void AddCell(const MapNodeData& d);
    // Grows the content to the rows' height; never shrinks it.
    void Resize();

    void ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) override;

    engine::Ref<engine::ui::RectTransform> content, cellTem;
    std::map<int32_t, engine::Ref<NodeInfoCell>> cells;

protected:
    void Start() override;
};

// A row of the plain node list: "{x},{y}: {name}", redrawn each frame from
// its record.
class NodeInfoCell : public engine::MonoBehaviour {
public:
    static constexpr std::string_view kClassName = "com.vaskor.tools.NodeInfoCell";
    std::string_view ClassName() const override { return kClassName; }

    void Init(const MapNodeData& d);
    void OnClickCell();

    MapNodeData data;
    engine::Ref<engine::ui::Button> btn;
    engine::Ref<engine::ui::Text> text;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Draw();

    engine::ui::ListenerId click_{};
    bool bound_ = false;
    // What the text shows now: it is composed again only when these change.
    int32_t shownX_ = 0, shownY_ = 0;
    std::string shownName_;
};

}  // namespace vaskor::tools

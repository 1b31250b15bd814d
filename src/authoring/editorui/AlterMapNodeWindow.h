#pragma once
// The alter-node dialog: shows a node's id, name, cell type, trigger and
// object, and on confirm applies them in this order: the name, the cell
// type (reshaping the node when it changed), the trigger, the object.
// Renaming is live: every non-empty edit renames the node's scene object
// and its record (an empty one is refused and the name put back). Opened
// without a node it keeps what it showed; its controls are bound once, on
// the first Init, so a re-opened dialog acts once per click.
//
// Template fields: MapNodeDialog's.

#include <string>
#include <string_view>

#include "authoring/MapNode.h"
#include "authoring/editorui/MapNodeDialog.h"

namespace vaskor::tools {

class AlterMapNodeWindow : public MapNodeDialog {
public:
    static constexpr std::string_view kClassName = "com.vaskor.tools.AlterMapNodeWindow";
    std::string_view ClassName() const override { return kClassName; }
    static constexpr std::string_view NAME = "AlterMapNodeWindow";
    static constexpr std::string_view kEmptyName = "名字不能为空!!!";

    // `obj`: the MapNode* to alter.
    void Init(const std::any& obj) override;
    void OnInputNodeName(const std::string& text);
    void OnConfirm();

    engine::Ref<MapNode> node;

private:
    void Show(MapNode& n);
    void Rename(MapNode& n, const std::string& name);
    bool bound_ = false;
};

}  // namespace vaskor::tools

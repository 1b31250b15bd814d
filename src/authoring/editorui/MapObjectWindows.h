#pragma once
// The new-object and alter-object dialogs: windows with close and confirm
// buttons and nothing behind them yet (confirm, Init and Dispose do
// nothing; close hides them).
//
// Template fields: "iptNodeId", "iptNodeName", "ddNodeType",
// "ddTriggerType", "btnClose", "btnConfirm".

#include <string_view>

#include "authoring/editorui/MapNodeDialog.h"

namespace vaskor::tools {

// Binds close (hiding the window `Name`) and a confirm that does nothing.
template <const std::string_view& Name>
class MapObjectWindow : public MapNodeDialog {
public:
    static constexpr std::string_view NAME = Name;
    void OnConfirm() {}

protected:
    void Start() override;
};

inline constexpr std::string_view kNewMapObjectWindowName = "NewMapObjectWindow";
inline constexpr std::string_view kAlterMapObjectWindowName = "AlterMapObjectWindow";

class NewMapObjectWindow : public MapObjectWindow<kNewMapObjectWindowName> {
public:
    static constexpr std::string_view kClassName = "com.vaskor.tools.NewMapObjectWindow";
    std::string_view ClassName() const override { return kClassName; }
};

class AlterMapObjectWindow : public MapObjectWindow<kAlterMapObjectWindowName> {
public:
    static constexpr std::string_view kClassName = "com.vaskor.tools.AlterMapObjectWindow";
    std::string_view ClassName() const override { return kClassName; }
};

}  // namespace vaskor::tools

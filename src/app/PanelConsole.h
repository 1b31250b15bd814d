#pragma once
// The headless client shows a panel or dialog that opens as one block on the
// console: its id, every text it shows and the path of every button, the
// paths being what an input replay's `click` matches:
//
//   [Panel] eConfirmPanel ConfirmPanel
//     text   UIRoot/ConfirmPanel/TxtTitle: 提示
//     text   UIRoot/ConfirmPanel/TxtContent: 发现新版本, 需要下载 1.20 M
//     button UIRoot/ConfirmPanel/BtnOK
//   [/Panel]
//
// Only active objects count; texts that are empty are left out.

#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

namespace vaskor::app {

// The hierarchy path of an object: the names from its root down, "/"-joined.
std::string HierarchyPath(const engine::GameObject* go);
std::string PanelBlock(engine::GameObject* panel, std::string_view id);
// PanelBlock on the console.
void PrintPanelBlock(engine::GameObject* panel, std::string_view id);

}  // namespace vaskor::app

#pragma once
// The map editor's window manager (not the launcher's panel manager): opens
// windows by name under the canvas's "UIRoot" (UI_OPEN), hides them under
// "UIHide" (UI_CLOSE) and forgets them all at once (UI_CLOSE_ALL).
//
// A window is a copy of the template UI_ROOT_PATH + name + UI_EXTENSION
// whose root carries a UIBase. Opening a registered name moves the same
// window back under the root, to the new position, and runs its Init with
// the new object. Close-all destroys the windows it forgets, so the next
// open of any name makes a fresh one.
//
// Templates come through the editor's loader, which yields none: with it
// no window opens. A host that has the window templates hands in its own
// loader (set_loader).

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "authoring/Events.h"
#include "authoring/Singleton.h"
#include "authoring/editorui/UIBase.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"

namespace vaskor::tools {

class UIManager : public Singleton<UIManager> {
public:
    static constexpr std::string_view UI_ROOT_PATH = "Assets/Tools/AdventureMapEditor/Prefabs/";
    static constexpr std::string_view UI_EXTENSION = ".prefab";
    static constexpr std::string_view kNoUIBaseError = "UI未挂载脚本,或者所挂载脚本未继承UIBase, ";

    // The template at an asset path, or none.
    using TemplateLoader = std::function<engine::Object*(std::string_view path)>;
    void set_loader(TemplateLoader loader);

    void OnOpenUI(IEvent* ievt);
    void OnCloseUI(IEvent* ievt);
    void OnCloseAllUI(IEvent* ievt);

    void Open(const UIEvent& e);
    void Close(std::string_view name);
    void CloseAll();

    // The registered window of that name, or none.
    UIBase* Get(std::string_view name) const;

    engine::Ref<engine::ui::RectTransform> canvas, uiRoot, uiHide;
    std::map<std::string, engine::Ref<UIBase>, std::less<>> panels;

protected:
    void Init() override;
    void Dispose() override {}

private:
    TemplateLoader loader_;
};

}  // namespace vaskor::tools

#include "ui/ui_module.h"

#include "ui/UiToolkitClasses.h"
#include "ui/binding/LuaBehaviour.h"
#include "ui/events/EventBridgeClasses.h"
#include "ui/gated/WaitForDownloadButton.h"

namespace vaskor::ui {

namespace {
void RegisterComponents() {
    RegisterUiToolkitClasses();
    RegisterScriptComponentClasses();
    RegisterEventBridgeClasses();
    RegisterWaitForDownloadButtonClass();
}
void RegisterScripts(engine::lua::Registry& r) {
    RegisterScriptComponentsArea(r);
    RegisterUiToolkitArea(r);
    RegisterUiEventsArea(r);
    RegisterWaitForDownloadButtonArea(r);
}
}  // namespace

const script::AreaModule& Module() {
    static const script::AreaModule m{"ui", &RegisterComponents, &RegisterScripts};
    return m;
}

}  // namespace vaskor::ui

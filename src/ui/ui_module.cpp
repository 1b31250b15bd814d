/*
 * Bundles the ui area's registrations into a single AreaModule. One function registers the
 * component classes, the other adds the script classes to the registry it is given. Module() hands
 * out pointers to both and runs neither, so nothing is registered until the module's user calls
 * them.
 */
#include "ui/ui_module.h"

#include "engine/ComponentFactory.h"
#include "ui/UiToolkitClasses.h"
#include "ui/binding/LuaBehaviour.h"
#include "ui/debug/DeviceConsole.h"
#include "ui/events/EventBridgeClasses.h"
#include "ui/gated/WaitForDownloadButton.h"
#include "ui/graphics/GraphicsClasses.h"
#include "ui/lists/AnyCellLoopList.h"
#include "ui/lists/ListClasses.h"
#include "ui/media/MediaClasses.h"
#include "ui/scroll/ScrollClasses.h"
#include "ui/text/TextClasses.h"
#include "ui/tween/TweenClasses.h"

namespace vaskor::ui {

namespace {
void RegisterComponents() {
    RegisterUiToolkitClasses();
    RegisterScriptComponentClasses();
    RegisterEventBridgeClasses();
    RegisterWaitForDownloadButtonClass();
    RegisterListClasses();
    RegisterAnyCellListClass();
    RegisterScrollClasses();
    RegisterTweenClasses();
    RegisterTextClasses();
    RegisterMediaClasses();
    // Registered directly with the factory; the console has no matching call in RegisterScripts.
    engine::ComponentFactory::Register<DeviceConsole>();
    RegisterGraphicsClasses();
    RegisterToggleClasses();
}
void RegisterScripts(engine::lua::Registry& r) {
    RegisterScriptComponentsArea(r);
    RegisterUiToolkitArea(r);
    RegisterUiEventsArea(r);
    RegisterWaitForDownloadButtonArea(r);
    // Vaskor.UILoopList comes before Vaskor.Tween.TweenController in the
    // registry list.
    RegisterListArea(r);
    RegisterAnyCellListArea(r);
    RegisterScrollArea(r);
    RegisterTweenArea(r);
    RegisterFAnimationArea(r);
    RegisterTextArea(r);
    RegisterMediaArea(r);
    RegisterGraphicsArea(r);
    RegisterToggleArea(r);
}
}  // namespace

const script::AreaModule& Module() {
    // A local static is built on the first call and once only, even with several threads, so the
    // returned reference stays valid for later callers.
    static const script::AreaModule m{"ui", &RegisterComponents, &RegisterScripts};
    return m;
}

}  // namespace vaskor::ui

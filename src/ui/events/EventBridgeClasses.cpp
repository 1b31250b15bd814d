/*
 * Hands the bridge's six component classes to the engine's component factory, one Register call
 * per type, so a further class that should be created through the factory needs its own line here.
 */
#include "ui/events/EventBridgeClasses.h"

#include "engine/ComponentFactory.h"
#include "ui/events/PanelEventListener.h"
#include "ui/events/PassEvent.h"
#include "ui/events/UIButton.h"
#include "ui/events/UIContext.h"
#include "ui/events/UIEventListener.h"
#include "ui/events/UISelector.h"

namespace vaskor::ui {

void RegisterEventBridgeClasses() {
    engine::ComponentFactory::Register<UIEventListener>();
    engine::ComponentFactory::Register<PanelEventListener>();
    engine::ComponentFactory::Register<PassEvent>();
    engine::ComponentFactory::Register<UISelector>();
    engine::ComponentFactory::Register<UIButton>();
    engine::ComponentFactory::Register<UIContext>();
}

}  // namespace vaskor::ui

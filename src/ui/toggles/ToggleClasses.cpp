/*
 * Registers the toggle components with the engine's ComponentFactory in a single call,
 * RegisterToggleClasses; a new component type of this group gets its own line there.
 */
#include "engine/ComponentFactory.h"
#include "ui/graphics/GraphicsClasses.h"
#include "ui/toggles/UITabUtil.h"
#include "ui/toggles/UIToggleButton.h"
#include "ui/toggles/UIToggleGroup.h"

namespace vaskor::ui {

void RegisterToggleClasses() {
    using engine::ComponentFactory;
    ComponentFactory::Register<UITabUtil>();
    ComponentFactory::Register<UIToggleButton>();
    ComponentFactory::Register<UIToggleGroup>();
    ComponentFactory::Register<UIToggleSlider>();
    ComponentFactory::Register<SliderClick>();
}

}  // namespace vaskor::ui

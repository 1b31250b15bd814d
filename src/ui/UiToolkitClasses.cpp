/*
 * Makes the toolkit's components known to the engine's component factory in one call. A new widget
 * class needs its include and a Register line here before it can be created by name.
 */
#include "ui/UiToolkitClasses.h"

#include "engine/ComponentFactory.h"
#include "ui/BtnAudioComponent.h"
#include "ui/NoviceGuideComponent.h"
#include "ui/InputFieldScale.h"
#include "ui/VInputField.h"
#include "ui/VkInputField.h"

namespace vaskor::ui {

void RegisterUiToolkitClasses() {
    engine::ComponentFactory::Register<BtnAudioComponent>();
    engine::ComponentFactory::Register<NoviceGuideComponent>();
    engine::ComponentFactory::Register<VkInputField>();
    engine::ComponentFactory::Register<VInputField>();
    engine::ComponentFactory::Register<InputFieldScale>();
}

}  // namespace vaskor::ui

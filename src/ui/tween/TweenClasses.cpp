/*
 * Registers the tween components with the component factory and calls the node animations' own
 * registration, so that one call covers both.
 */
#include "ui/tween/TweenClasses.h"

#include "engine/ComponentFactory.h"
#include "engine/tween/TweenComponent.h"
#include "ui/tween/ButtonTween.h"
#include "ui/tween/TweenController.h"

namespace vaskor::ui {

void RegisterTweenClasses() {
    engine::ComponentFactory::Register<TweenController>();
    engine::ComponentFactory::Register<ButtonTween>();
    engine::ComponentFactory::Register<engine::tween::TweenComponent>();
    RegisterFAnimationClasses();
}

}  // namespace vaskor::ui

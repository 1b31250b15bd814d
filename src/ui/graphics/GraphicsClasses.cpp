/*
 * Makes the graphic components known to the engine's component factory through one function, with
 * one Register call per class.
 */
#include "ui/graphics/GraphicsClasses.h"

#include "engine/ComponentFactory.h"
#include "ui/graphics/BaseImage.h"
#include "ui/graphics/CircleImage.h"
#include "ui/graphics/FakeImage.h"
#include "ui/graphics/GuideHighlightMask.h"
#include "ui/graphics/ImageGray.h"
#include "ui/graphics/ParticleSystemCustomUGUI.h"
#include "ui/graphics/PolygonImage.h"
#include "ui/graphics/UIMeshRenderer.h"
#include "ui/graphics/UIRadarMap.h"

namespace vaskor::ui {

void RegisterGraphicsClasses() {
    using engine::ComponentFactory;
    // Register takes the class as a template argument, so a new graphic needs both its header
    // included above and a line here. The toggle classes have their own function,
    // RegisterToggleClasses.
    ComponentFactory::Register<BaseImage>();
    ComponentFactory::Register<CircleImage>();
    ComponentFactory::Register<PolygonImage>();
    ComponentFactory::Register<UIRadarMap>();
    ComponentFactory::Register<FakeImage>();
    ComponentFactory::Register<UIRayCast>();
    ComponentFactory::Register<Collider2DImage>();
    ComponentFactory::Register<GuideHighlightMask>();
    ComponentFactory::Register<ImageGray>();
    ComponentFactory::Register<ImageLoading>();
    ComponentFactory::Register<ParticleSystemCustomUGUI>();
    ComponentFactory::Register<UIMeshRenderer>();
}

}  // namespace vaskor::ui

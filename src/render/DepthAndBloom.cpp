/*
 * Adds the depth-pass and glow components to the component factory, one Register call for each
 * class, so a component that joins this group needs its own line here.
 */
#include "render/DepthAndBloom.h"

#include "engine/ComponentFactory.h"
#include "render/DepthRenderer.h"
#include "render/EGMaterialBloom.h"
#include "render/EdgeFloodLight.h"
#include "render/RenderDepthRT.h"

namespace vaskor::render {

void RegisterDepthAndBloomComponents() {
    using engine::ComponentFactory;
    ComponentFactory::Register<DepthRenderer>();
    ComponentFactory::Register<RenderDepthRT>();
    ComponentFactory::Register<RenderDepthRTSecond>();
    ComponentFactory::Register<EdgeFloodLight>();
    ComponentFactory::Register<EGMaterialBloom>();
}

}  // namespace vaskor::render

#include "render/render_module.h"

#include "engine/ComponentFactory.h"
#include "render/Benchmark.h"
#include "render/Distortion.h"
#include "render/EffectDetail.h"
#include "render/LSettings.h"
#include "render/QualityUnits.h"
#include "render/lua_render.h"

namespace vaskor::render {

void RegisterRenderComponents() {
    using engine::ComponentFactory;
    ComponentFactory::Register<LSettings>();
    ComponentFactory::Register<Benchmark>();
    ComponentFactory::Register<ShadowQualityCamera>();
    ComponentFactory::Register<PostProcessingControl>();
    ComponentFactory::Register<Distortion>();
    ComponentFactory::Register<QualityFeatureEffectDetail>();
    ComponentFactory::Register<EffectDetailHigh>();
    ComponentFactory::Register<EffectDetailMiddle>();
    ComponentFactory::Register<LightmapSwitcher>();
    ComponentFactory::Register<WaterDisableShadow>();
}

const script::AreaModule& Module() {
    static const script::AreaModule m{"render", &RegisterRenderComponents, &RegisterRenderArea};
    return m;
}

}  // namespace vaskor::render

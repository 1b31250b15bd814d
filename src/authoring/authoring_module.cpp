#include "authoring/authoring_module.h"

#include "authoring/Events.h"
#include "authoring/Launcher.h"
#include "engine/ComponentFactory.h"

namespace vaskor::tools {

void RegisterAuthoringComponents() {
    engine::ComponentFactory::Register<Launcher>();
    engine::ComponentFactory::Register<MapObjectEvent>();
}

const script::AreaModule& Module() {
    static const script::AreaModule m{"authoring", &RegisterAuthoringComponents, nullptr};
    return m;
}

}  // namespace vaskor::tools

#include "authoring/authoring_module.h"

#include "authoring/Events.h"
#include "authoring/Launcher.h"
#include "engine/ComponentFactory.h"

namespace vaskor::authoring {

void RegisterAuthoringComponents() {
    engine::ComponentFactory::Register<tools::Launcher>();
    engine::ComponentFactory::Register<tools::MapObjectEvent>();
}

const script::AreaModule& Module() {
    static const script::AreaModule m{"authoring", &RegisterAuthoringComponents, nullptr};
    return m;
}

}  // namespace vaskor::authoring

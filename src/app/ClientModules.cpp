#include "app/ClientModules.h"

#include "animation/animation_module.h"
#include "content/content_module.h"
#include "engine/animator/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/render/Rendering.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/UiClasses.h"
#include "launcher/launcher_module.h"
#include "net/EventPort.h"
#include "net/net_module.h"
#include "platform/RecordPointManager.h"
#include "platform/platform_module.h"
#include "render/ProjectionShadow.h"
#include "render/render_module.h"
#include "root/root_module.h"
#include "script/script_module.h"
#include "ui/ui_module.h"
#include "worldmap/quadtree/QuadTreeVisibleGround.h"
#include "worldmap/worldmap_module.h"

namespace vaskor::app {

std::span<const script::AreaModule* const> ClientModules() {
    static const script::AreaModule* const modules[] = {
        &script::Module(),    &net::Module(),       &content::Module(),  &render::Module(),
        &ui::Module(),        &platform::Module(),  &worldmap::Module(), &animation::Module(),
        &root::Module(),
        &launcher::Module(),
    };
    return modules;
}

void RegisterClientComponents() {
    engine::ui::RegisterUiClasses();
    engine::RegisterRenderComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterAnimatorComponents();
    engine::RegisterTimelineComponents();
    for (const script::AreaModule* m : ClientModules())
        if (m->registerComponents) m->registerComponents();
    // The projector shadow follows the ground the world map sees.
    render::RegisterProjectionShadow(&worldmap::VisibleGround());
}

void ConnectClientServices() {
    net::EventPort::SetRecordPointHandler([](std::string_view eventName, std::string_view detail) {
        platform::RecordPointManager::Instance().RecordPoinWithLocal(std::string(eventName), std::string(detail));
    });
}

std::vector<script::LuaBinder::Registrar> ClientRegistrars() {
    std::vector<script::LuaBinder::Registrar> out;
    for (const script::AreaModule* m : ClientModules())
        if (m->registerScripts) out.push_back(m->registerScripts);
    return out;
}

}  // namespace vaskor::app

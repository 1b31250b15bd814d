// libFuzzer target: any text as a template of the editor's scenes (the
// battle-level trees, the hex-map prototype, the adventure-map editor's
// objects): read as an authored object tree with the engine's and the
// editor's components registered, built, run for a frame and destroyed.
// Built by scripts/fuzz.sh.

#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzEngine.h"
#include "authoring/authoring_module.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/animator/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/render/Rendering.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/UiClasses.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = [] {
        vaskor::fuzz::ScratchDir();
        engine::ui::RegisterUiClasses();
        engine::RegisterRenderComponents();
        engine::RegisterPhysicsComponents();
        engine::RegisterAnimatorComponents();
        engine::RegisterTimelineComponents();
        vaskor::authoring::RegisterAuthoringComponents();
        return true;
    }();
    (void)registered;
    const auto j = nlohmann::json::parse(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size,
                                         nullptr, false);
    if (j.is_discarded()) return 0;
    engine::TemplateNode node;
    std::string error;
    if (!engine::TemplateNode::Parse(j, node, error)) return 0;
    engine::Ref<engine::GameObject> go(engine::BuildFromTemplate(node, nullptr));
    engine::Engine::Tick();
    if (go) engine::Object::DestroyImmediate(go.get());
    return 0;
}

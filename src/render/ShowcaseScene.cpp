/*
 * Drives two pieces of showcase state: a camera's background colour, rewritten each frame, and a
 * global light direction, written once on waking.
 */
#include "render/ShowcaseScene.h"

#include "render/AuthoredFields.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/ShaderGlobals.h"

namespace vaskor::render {

void NpcShowHairBackColorConfig::Start() {
    const engine::Scene* scene = gameObject()->scene();
    // With the default name, "npcShow" and "npcShow(Clone)" pass; elsewhere _cam stays empty and
    // Update does nothing.
    if (!scene || (scene->name() != sceneName && scene->name() != sceneName + "(Clone)")) return;
    for (engine::Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* cam = t->gameObject()->GetComponentInChildren<engine::Camera>()) {
            _cam = engine::Ref<engine::Camera>(cam);
            return;
        }
}

void NpcShowHairBackColorConfig::Update() {
    if (engine::Camera* cam = _cam.get()) cam->set_backgroundColor(_color);
}

int MainSpecularLight::PropertyId() {
    static const int id = engine::ShaderGlobals::PropertyToID("_MainSpecularLight");
    return id;
}

// Later rotation of the object is not followed, and a second light waking afterwards overwrites
// the value. A forward of (0, -1, 0) publishes (0, 1, 0, 0), pointing towards the light.
void MainSpecularLight::Awake() {
    const engine::Vector3 f = transform()->forward();
    engine::ShaderGlobals::SetGlobalVector(PropertyId(), engine::Vector4{-f.x, -f.y, -f.z, 0});
}

void NpcShowHairBackColorConfig::ApplyTemplateData(const nlohmann::json& f, const engine::TemplateScope&) {
    authored::Colour(f, "_color", _color);
    authored::Text(f, "sceneName", sceneName);
}

}  // namespace vaskor::render

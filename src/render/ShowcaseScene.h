#pragma once
// Two small components of the model showcase scene.
//
// NpcShowHairBackColorConfig paints a camera's background in the showcase
// scene: in a scene named `sceneName` (or a copy of it, "<name>(Clone)") it
// takes, before its first frame, the first camera found walking up from its
// parent (each ancestor's whole subtree is searched), and sets that
// camera's background colour every frame. In any other scene it touches no
// camera.
//
// MainSpecularLight publishes its object's direction, when it wakes, as the
// global vector "_MainSpecularLight" (the negated forward, w 0).

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/Camera.h"

namespace vaskor::render {

class NpcShowHairBackColorConfig : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.ModelElementAssit.NpcShowHairBackColorConfig")
public:
    engine::Color _color{0.2f, 0.2f, 0.2f, 1};
    std::string sceneName = "npcShow";
    // Authored fields: the members above by their names.
    void ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) override;
    engine::Camera* camera() const { return _cam.get(); }

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Camera> _cam;
};

class MainSpecularLight : public engine::MonoBehaviour {
    ENGINE_CLASS("MainSpecularLight")
public:
    static int PropertyId();

protected:
    void Awake() override;
};

}  // namespace vaskor::render

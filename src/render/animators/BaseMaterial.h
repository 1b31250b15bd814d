#pragma once
// Tints and scrolls the material of its object's renderer, and may end the
// object after a life time.
//
// Before its first frame: with `life` > 0 the named delayed call
// "QuillonDelete" is requested after `life` seconds (it destroys the
// object). Each frame, with a renderer: the renderer's own material gets
// "_TintColor" = (tint red, green, blue, alphaCurve(t) x tint alpha), t the
// game time since the game started; a UVTile other than (1, 1) becomes the
// main texture's scale, a UVSpeed other than (0, 0) moves the main
// texture's offset by UVSpeed x delta time. The own material is destroyed
// with the component. A curve read past its last key holds that key's value.
//
// Template data: {"life": s, "_TintColor": colour, "alphaCurve": curve,
//                 "UVTile": [x, y], "UVSpeed": [x, y]}.

#include "engine/AnimationCurve.h"
#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/Renderer.h"

namespace vaskor::render {

class BaseMaterial : public engine::MonoBehaviour {
    ENGINE_CLASS("BaseMaterial")
public:
    BaseMaterial();

    float life = 0;
    engine::Color _TintColor{0.5f, 0.5f, 0.5f, 0.5f};
    engine::AnimationCurve alphaCurve{{{0, 1, 0, 0}, {2, 1, 0, 0}}};
    engine::Vector2 UVTile{1, 1};
    engine::Vector2 UVSpeed{0, 0};

    // Destroys the object (the delayed call's target).
    void QuillonDelete();
    engine::Material* ownMaterial() const { return material_.get(); }

    void ApplyTemplateData(const nlohmann::json& fields) override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Renderer> myRender;
    engine::Ref<engine::Material> material_;
};

}  // namespace vaskor::render

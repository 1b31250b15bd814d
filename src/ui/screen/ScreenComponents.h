#pragma once
// Small screen-fitting components:
// - UICameraAdjustor: at start, a screen taller than 1280 x 720's aspect
//   (height / width > 0.5625) gets the orthographic size
//   (height / width) / 0.5625 on its camera.
// - UICameraScaler: when enabled and every frame, the camera's orthographic
//   size is the canvas rectangle's height (size delta y) x m_scale.
// - WorldTo2DTransform: after every frame's updates, keeps its UI element
//   over a world point (projected by the main camera into its parent
//   rectangle through the UI canvas's camera); without a main camera the
//   element is parked at outofScreen.
// A screen reporting a zero size changes no camera.

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/ComponentFactory.h"
#include "engine/Math.h"

namespace engine::lua {
class Registry;
}

namespace engine {
class Camera;
class TemplateScope;
namespace ui {
class Canvas;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace vaskor::ui {

class UICameraAdjustor final : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.UICameraAdjustor")
public:
    static constexpr float standard_width = 1280;
    static constexpr float standard_height = 720;
    float device_width = 0, device_height = 0;
    static UICameraAdjustor* Instance() { return instance_.get(); }
    void ResetCamerOrthographicSize(bool bshow);

protected:
    void Awake() override { instance_ = engine::Ref<UICameraAdjustor>(this); }
    void Start() override;
    void OnDestroy() override {
        if (instance_.get() == this) instance_.reset();
    }

private:
    static inline engine::Ref<UICameraAdjustor> instance_;
};

class UICameraScaler final : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.UICameraScaler")
public:
    engine::Ref<engine::ui::RectTransform> m_canvasTransform;
    float m_scale = 0.002f;
    void ApplyTemplateData(const nlohmann::json& j, const engine::TemplateScope& scope) override;

protected:
    void Awake() override;
    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }

private:
    void Apply();
    engine::Ref<engine::Camera> m_camera;
};

class WorldTo2DTransform final : public engine::MonoBehaviour {
    ENGINE_CLASS("WorldTo2DTransform")
public:
    float ratio = 0.1f;
    engine::Vector3 worldPosition;
    engine::Vector2 localPoint;
    engine::Vector2 outofScreen{10000, 10000};
    float OrthographicSizeMin = 3.5f, OrthographicSizeMax = 5.5f;

    void SetPosition(engine::Vector3 p) { worldPosition = p; }
    void SetPosition_xyz(float x, float y, float z) { worldPosition = {x, y, z}; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::ui::Canvas> mCanvas;
    engine::Ref<engine::ui::RectTransform> parent, _rectTransform;
};

void RegisterScreenClasses();
void RegisterScreenArea(engine::lua::Registry& r);

}  // namespace vaskor::ui

/*
 * Sizes the UI cameras and keeps a UI element over a point in the world. UICameraAdjustor measures
 * the screen once in Start and reuses those numbers on a later reset, while UICameraScaler works
 * from the canvas height whenever Apply is called. WorldTo2DTransform looks up its canvas and
 * rects in Start, then projects worldPosition again in each LateUpdate.
 */
#include "ui/screen/ScreenComponents.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/TemplateFields.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "ui/layers/LuaHelper.h"
#include "ui/scroll/SceneRefs.h"

namespace vaskor::ui {

namespace {
constexpr float kStandardRatio = UICameraAdjustor::standard_height / UICameraAdjustor::standard_width;  // 0.5625
}

void UICameraAdjustor::Start() {
    device_width = static_cast<float>(engine::Screen::width());
    device_height = static_cast<float>(engine::Screen::height());
    if (device_width <= 0 || device_height <= 0) return;  // no screen yet: leave the camera
    const float r = device_height / device_width;
    // Only screens taller in proportion than the standard change the camera. A 2048 by 1536 screen
    // has r = 0.75 and gets 0.75 / 0.5625 = 1.333; a 2400 by 1080 one has 0.45 and keeps its size.
    if (r <= kStandardRatio) return;
    if (auto* cam = GetComponent<engine::Camera>()) cam->set_orthographicSize(r / kStandardRatio);
}

void UICameraAdjustor::ResetCamerOrthographicSize(bool bshow) {
    auto* cam = GetComponent<engine::Camera>();
    if (!cam) return;
    if (!bshow) {
        cam->set_orthographicSize(2);
        return;
    }
    // These are the sizes Start measured; the screen is not read again here.
    if (device_width <= 0 || device_height <= 0) return;
    cam->set_orthographicSize((device_height / device_width) / kStandardRatio);
}

void UICameraScaler::ApplyTemplateData(const nlohmann::json& j, const engine::TemplateScope& scope) {
    if (!j.is_object()) return;
    ReadSceneRef(j, "m_canvasTransform", m_canvasTransform, scope);
    engine::fields::ReadFloat(j, "m_scale", m_scale);
}

void UICameraScaler::Awake() { m_camera = engine::Ref<engine::Camera>(GetComponent<engine::Camera>()); }

void UICameraScaler::Apply() {
    engine::Camera* cam = m_camera.get();
    engine::ui::RectTransform* rt = m_canvasTransform.get();
    if (!cam || !rt) return;
    const float size = rt->sizeDelta().y * m_scale;
    if (size > 0) cam->set_orthographicSize(size);  // a canvas not laid out yet has no height
}

void WorldTo2DTransform::Start() {
    engine::GameObject* root = LuaHelper::UIRoot();
    // The UI root's canvas comes first, then one found from this object; either is then swapped
    // for its root canvas if it has one.
    engine::ui::Canvas* canvas = root ? root->GetComponent<engine::ui::Canvas>() : nullptr;
    if (!canvas) canvas = engine::ui::FindCanvas(gameObject());
    if (canvas && canvas->rootCanvas()) canvas = canvas->rootCanvas();
    mCanvas = engine::Ref<engine::ui::Canvas>(canvas);
    // A parent without a RectTransform leaves the reference empty, and LateUpdate then does not
    // move the element while a main camera exists.
    if (engine::Transform* p = transform()->parent())
        parent = engine::Ref<engine::ui::RectTransform>(dynamic_cast<engine::ui::RectTransform*>(p));
    _rectTransform = engine::Ref<engine::ui::RectTransform>(dynamic_cast<engine::ui::RectTransform*>(transform()));
}

void WorldTo2DTransform::LateUpdate() {
    engine::ui::RectTransform* self = _rectTransform.get();
    if (!self) return;
    engine::Camera* main = engine::Camera::main();
    if (!main) {
        // With no main camera nothing can be projected, so the element is parked instead of
        // staying at its last place.
        self->SetAnchoredPosition(outofScreen);
        return;
    }
    engine::ui::RectTransform* p = parent.get();
    if (!p) return;
    const engine::Vector3 s = main->WorldToScreenPoint(worldPosition);
    const engine::Camera* uiCam = mCanvas ? engine::ui::EventCamera(mCanvas.get()) : nullptr;
    // The screen point is turned into the parent's local space, where the element is placed. If
    // the conversion fails, the element keeps its previous position.
    if (engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(p, {s.x, s.y}, uiCam, localPoint))
        self->SetAnchoredPosition(localPoint);
}

void RegisterScreenClasses() {
    engine::ComponentFactory::Register<UICameraAdjustor>();
    engine::ComponentFactory::Register<UICameraScaler>();
    engine::ComponentFactory::Register<WorldTo2DTransform>();
}

}  // namespace vaskor::ui

/*
 * Registers a distortion object with the shared screen capture, once for each camera that is about
 * to draw it. This happens lazily in OnWillRenderObject, where mCameraInited remembers the cameras
 * already served. The list and the registrations have to change together, or a camera would be
 * registered twice or skipped.
 */
#include "render/Distortion.h"

#include <nlohmann/json.hpp>

#include "render/cameras/CameraManager.h"
#include "engine/GameObject.h"
#include "render/CaptureScreen.h"

namespace vaskor::render {

void Distortion::ApplyTemplateData(const nlohmann::json& fields) {
    if (auto it = fields.find("Layer"); it != fields.end() && it->is_number_integer()) {
        const int v = it->get<int>();
        if (v >= 0 && v < 32) Layer = v;
    }
    if (auto it = fields.find("IncludeTransparence"); it != fields.end() && it->is_boolean())
        IncludeTransparence = it->get<bool>();
}

void Distortion::set_QualityLevel(int32_t level) {
    QualityFeatureUnitBase::set_QualityLevel(level);
    // Comes after the base call so that it has the last word on the enabled state.
    set_enabled(true);
}

void Distortion::OnEnable() {
    if (mCameraInited.capacity() == 0) mCameraInited.reserve(5);
    if (engine::GameObject* go = gameObject()) go->set_layer(Layer);
}

void Distortion::OnDisable() { Clear(); }

void Distortion::OnWillRenderObject(engine::Camera& camera) {
    // The flag can change while captures are held; the next draw then drops them.
    if (IncludeTransparence) {
        if (!mCameraInited.empty()) {
            CaptureScreen::Instance().UnRegister(this);
            mCameraInited.clear();
        }
        return;
    }
    for (const auto& c : mCameraInited)
        if (c.get() == &camera) return;
    mCameraInited.emplace_back(&camera);
    CaptureScreen::Instance().Register(this, &camera);
}

void Distortion::Clear() {
    if (!mCameraInited.empty()) {
        CaptureScreen::Instance().UnRegister(this);
        mCameraInited.clear();
    }
    // A negative layer number is not applied, and the object stays on the layer it has.
    const int ignore = CameraManager::Instance().IgnoreLayer();
    if (engine::GameObject* go = gameObject(); go && ignore >= 0) go->set_layer(ignore);
}

}  // namespace vaskor::render

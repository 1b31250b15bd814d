#pragma once
// Jitters the viewport of a tagged camera for a while after a delay: once
// `StartTime` seconds have passed since the component was enabled, each
// frame sets the camera's normalized viewport to (r (2 u1 - 1), r (2 u2 -
// 1), 1, 1), r = shakeRange / 1000, until `shakeTime` seconds of shaking
// have passed; then it puts back (0, 0, 1, 1) and stops. The camera is the
// one on the object tagged "MainCamera" or "ShowModel" (`camerTag`), looked
// up when enabled; without one it does nothing until enabled again.
//
// Authored fields: "camerTag" (0 or 1), "StartTime", "shakeTime", "shakeRange".

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/render/Camera.h"

namespace vaskor::render {

class VororShakeControl final : public engine::MonoBehaviour {
    ENGINE_CLASS("VororShakeControl")
public:
    enum class CamerTag { MainCamera = 0, ShowModel = 1 };

    CamerTag camerTag = CamerTag::MainCamera;
    float StartTime = 1;
    float shakeTime = 1;
    float shakeRange = 5;  // thousandths of the viewport

    float time = 0;
    float _time = 0;
    bool end = false;
    engine::Ref<engine::Camera> cam;

    void ApplyTemplateData(const nlohmann::json& fields) override;

protected:
    void OnEnable() override;
    void Update() override;
};

}  // namespace vaskor::render

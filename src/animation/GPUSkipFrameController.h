#pragma once
// Lowers the animation update rate of every unit while the camera is zoomed
// out: above `mStartSize` of orthographic size the skip number grows
// linearly, reaching `mMaxFrame` at `mEndSize`, and is written into both
// the players' and the timeline clips' shared GPUSkipFrameNumber; zoomed back
// in (or without a usable camera) it is reset to 0 once.
//
// Template data: {"camera": "<path below this object>", "mStartSize": 10,
//   "mEndSize": 30, "mMaxFrame": 20, "isRevert": true}

#include <cstdint>

#include "engine/Component.h"
#include "engine/TemplateRefs.h"
#include "engine/render/Camera.h"

class GPUSkipFrameController final : public engine::MonoBehaviour {
    ENGINE_CLASS("GPUSkipFrameController")
public:
    engine::Ref<engine::Camera> camera;
    float mStartSize = 0;
    float mEndSize = 0;
    int32_t mMaxFrame = 20;
    bool isRevert = true;
    float delta = 0;

    // Writes the skip number for the camera's current size (the frame's work).
    void Step();

    void ApplyTemplateData(const nlohmann::json& fields) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override { Step(); }
    void OnDestroy() override;

private:
    engine::TemplateRefs refs_;
};

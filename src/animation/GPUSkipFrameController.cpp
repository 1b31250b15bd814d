/*
 * Maps the camera's orthographic size to a frame-skip number on each Step, using the range
 * computed in Start and isRevert as a latch so the reset is written once.
 */
#include "animation/GPUSkipFrameController.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "animation/AnimationPlayer.h"
#include "animation/GPUAnimationPlayableAsset.h"
#include "engine/TemplateFields.h"

namespace {
// Both counters are static, so they must be set together to keep players and timeline clips in
// step.
void SetSkip(int32_t n) {
    vaskor::animation::AnimationPlayer::GPUSkipFrameNumber = n;
    GPUAnimationBehaviour::GPUSkipFrameNumber = n;
}
}  // namespace

void GPUSkipFrameController::ApplyTemplateData(const nlohmann::json& f) {
    refs_.Read(f, {"camera"});
    engine::fields::ReadFloat(f, "mStartSize", mStartSize);
    engine::fields::ReadFloat(f, "mEndSize", mEndSize);
    engine::fields::ReadInt(f, "mMaxFrame", mMaxFrame);
    if (auto r = f.find("isRevert"); r != f.end() && r->is_boolean()) isRevert = r->get<bool>();
}

void GPUSkipFrameController::Awake() { refs_.Resolve(transform(), "camera", camera); }

void GPUSkipFrameController::Start() {
    if (!camera) camera = GetComponent<engine::Camera>();
    // Computed once, so later changes to the two sizes do not alter it. Until then delta is 0 and
    // Step takes the reset path.
    delta = mEndSize - mStartSize;
}

void GPUSkipFrameController::Step() {
    engine::Camera* cam = camera.get();
    if (cam && cam->enabled() && cam->orthographicSize() > mStartSize && delta > 0) {
        // With sizes 10 to 30 and mMaxFrame 20, size 15 gives 5, and size 40 gives 30, capped to
        // 20. The delta test above rules out division by zero.
        const double scaled = std::floor((cam->orthographicSize() - mStartSize) / delta * mMaxFrame);
        const int32_t skip = static_cast<int32_t>(std::min<double>(mMaxFrame, scaled));
        SetSkip(skip);
        isRevert = false;
    } else if (!isRevert) {
        SetSkip(0);
        isRevert = true;
    }
}

// The static skip number outlives this component, so it is cleared here.
void GPUSkipFrameController::OnDestroy() { SetSkip(0); }

/*
 * Turns four held keys into two blend values from -1 to 1 and passes them to an animator. Each
 * axis has a linear increment and a value curved from it, and both of its keys share that pair.
 * Update runs the keys in a fixed order, so with opposite keys held the later one, S or D, decides
 * the sign.
 */
#include "animation/UniversalRotationControl.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"

using engine::Input;
using engine::KeyCode;

// With the default exponent 1.8 an input of 0.5 gives about 0.29, so the ramp starts slowly.
float UniversalRotationControl::GetExponentValue(float x) const { return std::pow(x, _exp); }

void UniversalRotationControl::Start() {
    _animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    _controller = _animator ? _animator->runtimeAnimatorController() : nullptr;
}

namespace {

// One key of an axis: released resets the axis; held ramps it towards
// `sign` (+1 or -1).
void Drive(KeyCode key, float sign, float& value, float& incre, float sensitivity, const UniversalRotationControl& c) {
    // The reset clears the shared axis, so letting go of one key also restarts the ramp of an
    // opposite key still held.
    if (Input::GetKeyUp(key)) {
        value = 0;
        incre = 0;
    }
    if (!Input::GetKey(key)) return;
    // At full value the increment is pinned to 1 and stops growing. With a sensitivity of 0.05
    // this takes about 20 frames.
    if (value * sign >= 1) {
        value = sign;
        incre = 1;
        return;
    }
    incre += sensitivity;
    // At most 1: the increment's last step may overshoot it.
    value = sign * std::min(c.GetExponentValue(incre), 1.0f);
}

}  // namespace

void UniversalRotationControl::Update() {
    _change_value = 0;
    Drive(KeyCode::W, 1, _fb_value, _fb_incre, _sensitivity, *this);
    Drive(KeyCode::S, -1, _fb_value, _fb_incre, _sensitivity, *this);
    Drive(KeyCode::A, -1, _lr_value, _lr_incre, _sensitivity, *this);
    Drive(KeyCode::D, 1, _lr_value, _lr_incre, _sensitivity, *this);
    // 1 only while the forward value is negative, and 0 at rest.
    _change_value = _fb_value >= 0 ? 0.0f : 1.0f;
    if (engine::Animator* a = _animator.get()) {
        a->SetFloat(_base_Change, _change_value);
        a->SetFloat(_base_FB, _fb_value);
        a->SetFloat(_base_LR, _lr_value);
    }
    // Opposite keys flip the sign in turn, so neither call sees its full value and both add to the
    // increment each frame. This cap keeps it from growing without end.
    if (Input::GetKey(KeyCode::W) && Input::GetKey(KeyCode::S) && _fb_incre > 1) _fb_incre = 1;
    if (Input::GetKey(KeyCode::A) && Input::GetKey(KeyCode::D) && _lr_incre > 1) _lr_incre = 1;
}

#pragma once
// A development test control: W and S drive the forward blend value, A and
// D the sideways one, each ramping while its key is held (increment +=
// sensitivity per frame, value = increment ^ exponent, at most 1) and
// dropping back to 0 when the key is released. The animator receives the
// values each frame under the three parameter names.

#include <string>

#include "engine/Component.h"
#include "engine/animator/Animator.h"

class UniversalRotationControl final : public engine::MonoBehaviour {
    ENGINE_CLASS("UniversalRotationControl")
public:
    float _exp = 1.8f;
    float _sensitivity = 0.05f;
    engine::Ref<engine::Animator> _animator;
    engine::AnimatorController* _controller = nullptr;
    std::string _base_FB = "Base_FB";
    std::string _base_LR = "Base_LR";
    std::string _base_Change = "Base_Change";
    float _fb_value = 0, _fb_incre = 0, _lr_value = 0, _lr_incre = 0, _change_value = 0;

    float GetExponentValue(float x) const;

protected:
    void Start() override;
    void Update() override;
};

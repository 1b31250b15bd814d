#pragma once
// The frame-rate panel's debug component: shows the frames of the last half
// second of real time, per second, and lets a developer change the game
// clock's speed: "=" doubles the time scale, "-" halves it, "0" (main
// keyboard row) sets it back to 1.

#include <cstdint>

#include "engine/Component.h"
#include "engine/ComponentFactory.h"

namespace engine::ui {
class Text;
}

namespace vaskor::launcher {

class FpsUI : public engine::MonoBehaviour {
    ENGINE_CLASS("FpsUI")
public:
    engine::Ref<engine::ui::Text> fPS;
    int32_t m_FpsAccumulator = 0;
    float m_FpsNextPeriod = 0;
    int32_t m_CurrentFps = 0;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace vaskor::launcher

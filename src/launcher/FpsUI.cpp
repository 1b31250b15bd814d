/*
 * Counts Update calls per half second of real time, shows them as a rate, and maps three keys to
 * the time scale.
 */
#include "launcher/FpsUI.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"

namespace vaskor::launcher {

void FpsUI::Awake() {
    auto* t = gameObject()->GetComponent<engine::ui::Text>();
    if (!t) t = gameObject()->GetComponentInChildren<engine::ui::Text>(true);
    fPS = engine::Ref<engine::ui::Text>(t);
}

void FpsUI::Start() { m_FpsNextPeriod = static_cast<float>(engine::Time::realtimeSinceStartup()) + 0.5f; }

void FpsUI::Update() {
    ++m_FpsAccumulator;
    if (engine::Time::realtimeSinceStartup() > m_FpsNextPeriod) {
        // A period lasts half a second, so 30 counted frames show as 60.
        m_CurrentFps = m_FpsAccumulator * 2;
        m_FpsAccumulator = 0;
        // Advancing from the old limit, not from the present time, keeps a late frame from
        // shifting the periods that follow.
        m_FpsNextPeriod += 0.5f;
        if (auto* t = fPS.get()) t->set_text(std::to_string(m_CurrentFps));
    }
    using engine::Input;
    using engine::KeyCode;
    if (Input::GetKeyDown(KeyCode::Equals)) engine::Time::set_timeScale(engine::Time::timeScale() * 2);
    if (Input::GetKeyDown(KeyCode::Minus)) engine::Time::set_timeScale(engine::Time::timeScale() / 2);
    if (Input::GetKeyDown(KeyCode::Alpha0)) engine::Time::set_timeScale(1);
}

}  // namespace vaskor::launcher

#pragma once
// Immediate-mode buttons of debug overlays. Nothing is drawn headless: a
// button drawn this frame is recorded with its rectangle, and a press queued
// for its label (by the host's input or a test) is answered by the next
// Button call with that label. Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine::ui::GUI {

struct DrawnButton {
    Rect rect;
    std::string label;
};

// Draws the button; true when a press of that label was waiting (each press
// is answered once).
bool Button(Rect rect, std::string_view label);
// Queues one press of the button with that label.
void Press(std::string label);
// Buttons drawn since the last ClearDrawn.
const std::vector<DrawnButton>& Drawn();
void ClearDrawn();

}  // namespace engine::ui::GUI

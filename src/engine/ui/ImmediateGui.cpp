/*
 * Matches queued presses to buttons by label alone, through one static state shared by all
 * callers, so two buttons with the same label share one record and one queue of presses.
 */
#include "engine/ui/ImmediateGui.h"

#include <algorithm>

namespace engine::ui::GUI {

namespace {
struct State {
    std::vector<DrawnButton> drawn;
    std::vector<std::string> presses;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

bool Button(Rect rect, std::string_view label) {
    State& s = S();
    auto same = [&](const DrawnButton& b) { return b.label == label; };
    if (auto it = std::find_if(s.drawn.begin(), s.drawn.end(), same); it != s.drawn.end()) it->rect = rect;
    else s.drawn.push_back({rect, std::string(label)});
    auto p = std::find(s.presses.begin(), s.presses.end(), label);
    if (p == s.presses.end()) return false;
    // Takes out only the first match, so two queued presses of one label answer two calls.
    s.presses.erase(p);
    return true;
}

void Press(std::string label) { S().presses.push_back(std::move(label)); }
const std::vector<DrawnButton>& Drawn() { return S().drawn; }
void ClearDrawn() { S().drawn.clear(); }

}  // namespace engine::ui::GUI
